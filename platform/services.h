// The small device interfaces the game uses besides drawing and sound.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

// desktop_linux is not "linux", which gnu++ dialects define as a macro.
enum class PlatformKind { windows, android, ios, desktop_linux, other };

std::optional<PlatformKind> parse_platform(std::string_view name);
std::string_view platform_name(PlatformKind kind);

class Device {
  public:
    virtual ~Device() = default;
    virtual PlatformKind platform() const = 0;
    virtual bool network_connected() const = 0;
    virtual int reported_antialiasing() const = 0;
    virtual void reset_display(int antialiasing, bool vsync) = 0;
    virtual void set_application_surface(bool enabled) = 0;
    virtual void set_double_click(bool enabled) = 0;
    virtual void set_power_saving(bool enabled) = 0;
};

class Links {
  public:
    virtual ~Links() = default;
    virtual void open(const std::string& url) = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual double ms() const = 0;  // milliseconds since the program started
};

// The key-value file: whole numbers under a section and key. Each write replaces the whole
// file in one step; it returns false (and keeps nothing half-written) when it cannot.
class Storage {
  public:
    virtual ~Storage() = default;
    virtual double read_number(const std::string& file, const std::string& section,
                               const std::string& key, double fallback) = 0;
    virtual bool write_numbers(const std::string& file, const std::string& section,
                               const std::vector<std::pair<std::string, double>>& values) = 0;
};

// Seeded generator with uniform whole numbers over closed ranges.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { seed_with(seed); }
    void seed_with(std::uint64_t seed);
    // Seeds from the clock unless a fixed seed was given (--seed).
    void randomize();
    void fix_seed(std::uint64_t seed) { fixed_ = seed; }
    int range(int lo, int hi);  // lo..hi, both included
    std::uint64_t seed() const { return seed_; }

  private:
    std::uint64_t next();
    std::uint64_t state_ = 0, seed_ = 0;
    std::optional<std::uint64_t> fixed_;
};

}  // namespace plat
