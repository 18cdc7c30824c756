// Services for runs without a window or a sound card: a simulated clock, audio that keeps
// voices by the sounds' lengths, a device whose answers the run sets, and links and storage
// that go nowhere unless asked.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "platform/audio.h"
#include "platform/services.h"
#include "platform/voice_pool.h"

namespace plat {

// Reads frame × 1000 / 60 from a frame counter the run advances.
class FrameClock final : public Clock {
  public:
    explicit FrameClock(const std::int64_t& frame) : frame_(frame) {}
    double ms() const override { return static_cast<double>(frame_) * 1000.0 / 60.0; }

  private:
    const std::int64_t& frame_;
};

class HeadlessAudio final : public Audio {
  public:
    HeadlessAudio(const eng::AssetCatalog& assets, const Clock& clock)
        : assets_(assets), clock_(clock), pool_(mixer_voices) {}
    void play(eng::SoundId sound, int priority, bool loop) override;
    void stop(eng::SoundId sound) override { pool_.stop(sound); }
    bool playing(eng::SoundId sound) const override { return pool_.playing(sound, clock_.ms()); }
    const VoicePool& pool() const { return pool_; }

  private:
    const eng::AssetCatalog& assets_;
    const Clock& clock_;
    VoicePool pool_;
};

class HeadlessDevice final : public Device {
  public:
    PlatformKind platform() const override { return platform_kind; }
    bool network_connected() const override { return network; }
    int reported_antialiasing() const override { return antialiasing; }
    void reset_display(int aa, bool vsync) override { resets.push_back({aa, vsync}); }
    void set_application_surface(bool on) override { application_surface = on; }
    void set_double_click(bool on) override { double_click = on; }
    void set_power_saving(bool on) override { power_saving = on; }

    PlatformKind platform_kind = PlatformKind::desktop_linux;
    bool network = true;
    int antialiasing = 4;
    std::vector<std::pair<int, bool>> resets;
    bool application_surface = true, double_click = true, power_saving = true;
};

class NullLinks final : public Links {
  public:
    void open(const std::string&) override {}
};

// Keeps the file in memory: tests that need no disk.
class MemoryStorage final : public Storage {
  public:
    double read_number(const std::string& file, const std::string& section, const std::string& key,
                       double fallback) override;
    bool write_numbers(const std::string& file, const std::string& section,
                       const std::vector<std::pair<std::string, double>>& values) override;
    std::map<std::string, double> values;  // "file/section/key"
    bool fail_writes = false;
    int writes = 0;
};

}  // namespace plat
