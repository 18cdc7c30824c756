// Feeds arbitrary bytes to the harness script parser.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    app::ParsedScript script = app::parse_script(in);
    // A parse either fails with a message and no events, or gives events in frame order.
    if (!script.error.empty() && !script.events.empty()) __builtin_trap();
    for (std::size_t i = 1; i < script.events.size(); ++i)
        if (script.events[i - 1].frame > script.events[i].frame) __builtin_trap();
    return 0;
}
