// The command line of hijaa: window or headless runs, scripts, traces and captures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace app {

struct Capture {
    std::int64_t frame = 0;
    std::string path;
};

struct Options {
    bool headless = false;
    std::optional<std::int64_t> frames;
    std::optional<std::uint64_t> seed;
    std::string script_file;
    std::string trace_file;
    std::string stats_file;  // window runs: one line of timings a frame, for bench/run
    std::vector<std::int64_t> dumps;
    std::vector<Capture> captures;
    std::string data_dir;
    std::string assets_dir;
    std::optional<plat::PlatformKind> platform;
    std::optional<bool> network;
    int ad_load_ms = 1500;
    std::optional<int> ad_dismiss_ms;
    bool full_redraw = false;     // draw every frame whole: no skipped frame, no cached layer
    bool memory_storage = false;  // tests: keep the high-score file in memory
    bool help = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // one line naming the fault; empty when the line parsed
};

ParsedOptions parse_command_line(const std::vector<std::string>& args);

extern const char* const usage_text;

}  // namespace app
