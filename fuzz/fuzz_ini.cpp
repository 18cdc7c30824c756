// Feeds arbitrary bytes to the high-score file's reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ini_storage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // Binary is never taken for a list; text is parsed as the game parses it.
    if (!plat::why_not_a_list(text).empty()) return 0;
    for (const auto& [key, value] : plat::parse_ini(text)) {
        auto number = plat::parse_whole_number(value);
        if (number && *number < 0) __builtin_trap();  // a stored level is never negative
    }
    plat::parse_whole_number(text);
    return 0;
}
