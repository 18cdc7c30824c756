// Harness scripts: one input event a line, keyed by frame.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace app {

// The last frame a run, a script event, a dump or a capture may name: far beyond any run
// (500 years at 60 frames a second), and far enough below the largest whole number that no
// frame arithmetic can overflow.
inline constexpr std::int64_t max_frame = 1'000'000'000'000;

// The largest script file read; a script of a million events is a tenth of it.
inline constexpr std::size_t max_script_bytes = 64u << 20;

struct ScriptEvent {
    enum class Type { press, release, press_kind, release_kind, network, ad_dismiss };
    std::int64_t frame = 0;
    Type type = Type::press;
    double x = 0, y = 0;
    std::string kind;        // press_kind and release_kind
    std::int64_t index = 0;  // the N-th entity of the kind; nothing happens if there is none
    bool on = true;          // network
    int line = 0;
};

struct ParsedScript {
    std::vector<ScriptEvent> events;  // in frame order, file order within a frame
    std::string error;                // "script line N: ..." or empty
};

// A tap becomes a press in its frame and a release in the next.
ParsedScript parse_script(std::istream& in);

// Reads and parses a script file, which must be a regular file of at most max_script_bytes;
// a fault gives an error naming the file.
ParsedScript read_script(const std::string& path);

}  // namespace app
