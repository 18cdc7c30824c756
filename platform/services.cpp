/*
 * Converts platform names to and from enum values and generates repeatable random numbers. Seeding
 * sets both the remembered seed and the moving state; draws advance only the state, so seed()
 * still gives the value that replays the sequence.
 */
#include "platform/services.h"

#include <chrono>
#include <random>

namespace plat {

std::optional<PlatformKind> parse_platform(std::string_view name) {
    if (name == "windows") return PlatformKind::windows;
    if (name == "android") return PlatformKind::android;
    if (name == "ios") return PlatformKind::ios;
    if (name == "linux") return PlatformKind::desktop_linux;
    return std::nullopt;
}

std::string_view platform_name(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::windows:
            return "windows";
        case PlatformKind::android:
            return "android";
        case PlatformKind::ios:
            return "ios";
        case PlatformKind::desktop_linux:
            return "linux";
        case PlatformKind::other:
            break;
    }
    return "other";
}

void Random::seed_with(std::uint64_t seed) {
    seed_ = seed;
    state_ = seed;
}

void Random::randomize() {
    // A fixed seed restarts the same sequence at each call.
    if (fixed_) {
        seed_with(*fixed_);
        return;
    }
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::random_device device;
    seed_with(static_cast<std::uint64_t>(now) ^ (static_cast<std::uint64_t>(device()) << 32));
}

// splitmix64: small, fast and the same on every platform and standard library.
std::uint64_t Random::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::range(int lo, int hi) {
    if (hi < lo) std::swap(lo, hi);
    // Widened before adding 1, so 0..INT_MAX gives 2147483648 without overflowing int.
    std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
    // Rejection keeps every value equally likely.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // limit is a multiple of span, so draws below it split evenly into remainders. For range(1, 6)
    // the top four 64-bit values are redrawn, and v = 20 gives 1 + 2 = 3.
    std::uint64_t v;
    do v = next();
    while (v >= limit);
    return lo + static_cast<int>(v % span);
}

}  // namespace plat
