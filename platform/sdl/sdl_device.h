// The desktop's answers to the device questions, links through SDL_OpenURL limited to the
// store pages the game knows, and the real millisecond clock.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace plat {

// Whether any interface other than loopback is up with an address.
bool machine_network_up();

class SdlDevice final : public Device {
  public:
    explicit SdlDevice(PlatformKind kind) : kind_(kind) {}
    PlatformKind platform() const override { return kind_; }
    bool network_connected() const override;
    int reported_antialiasing() const override { return 0; }  // the 2D renderer samples once
    void reset_display(int antialiasing, bool vsync) override;
    void set_application_surface(bool) override {}  // SDL draws straight to the window
    void set_double_click(bool) override {}         // presses are never merged here
    void set_power_saving(bool enabled) override;

    void attach(SDL_Renderer* renderer) { renderer_ = renderer; }
    // A fixed answer from the command line or the script, in place of asking the machine.
    std::optional<bool> network_override;

  private:
    PlatformKind kind_;
    SDL_Renderer* renderer_ = nullptr;
};

class SdlLinks final : public Links {
  public:
    explicit SdlLinks(std::vector<std::string> allowed) : allowed_(std::move(allowed)) {}
    void open(const std::string& url) override;

  private:
    std::vector<std::string> allowed_;
};

class SdlClock final : public Clock {
  public:
    SdlClock() : start_(SDL_GetPerformanceCounter()) {}
    double ms() const override {
        return static_cast<double>(SDL_GetPerformanceCounter() - start_) * 1000.0 /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }

  private:
    Uint64 start_;
};

// The per-user folder for the high-score file, created if needed; empty when unavailable.
std::string user_data_folder();

}  // namespace plat
