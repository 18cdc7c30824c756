// Harness scripts: one input event a line, keyed by frame.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace app {

struct ScriptEvent {
    enum class Type { press, release, press_kind, release_kind, network, ad_dismiss };
    std::int64_t frame = 0;
    Type type = Type::press;
    double x = 0, y = 0;
    std::string kind;  // press_kind and release_kind
    int index = 0;
    bool on = true;  // network
    int line = 0;
};

struct ParsedScript {
    std::vector<ScriptEvent> events;  // in frame order, file order within a frame
    std::string error;                // "script line N: ..." or empty
};

// A tap becomes a press in its frame and a release in the next.
ParsedScript parse_script(std::istream& in);

}  // namespace app
