// The content hash the baker records for every file it makes and start-up checks before
// frame 0: XXH3, 64 bits, as 16 hex digits. Fast enough to check every asset at each start.
#pragma once

#include <xxhash.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// 16 lower-case hex digits, most significant first.
inline std::string hex16(std::uint64_t h) {
    static const char digits[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<std::size_t>(i)] = digits[h & 15];
    return out;
}

inline std::string content_hash(std::string_view bytes) {
    return hex16(XXH3_64bits(bytes.data(), bytes.size()));
}

}  // namespace plat
