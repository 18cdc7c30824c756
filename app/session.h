// One run of the game with its platform around it: the program's frame counter, the
// simulated advertisement service (which pauses the game while an interstitial shows),
// scripted input, the trace, state dumps and the drawing of a whole view.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/cli.h"
#include "app/script.h"
#include "context/context.h"
#include "platform/ads.h"
#include "platform/headless/headless.h"
#include "platform/recorder.h"
#include "platform/recording.h"
#include "shell/layout.h"

namespace app {

// The view: the room, and below it the banner's own band.
inline constexpr int banner_height = 90;
inline constexpr int view_width = shell::layout::room_width;
inline constexpr int view_height = shell::layout::room_height + banner_height;

// The real services of a window run; a headless run leaves them empty and gets its own.
struct Backends {
    plat::Audio* audio = nullptr;
    plat::Device* device = nullptr;
    plat::Links* links = nullptr;
    const plat::Clock* clock = nullptr;
    std::function<void(bool)> set_network;
};

class Session {
  public:
    Session(const eng::AssetCatalog& assets, const Options& options, Backends backends = {});

    void start();  // frame 0
    // Runs the next frame with the script events due in it and any live input.
    void advance(const std::vector<ScriptEvent>& due, const std::vector<eng::Input>& live = {});
    void draw(eng::Canvas& canvas, bool show_close_control = false);
    // The view's drawn items and their looks: the world's, then the band below it with any
    // advertisement over it (see eng::World::looks).
    std::vector<std::uint64_t> looks(bool show_close_control) const;
    void draw_items(eng::Canvas& canvas, std::size_t from, std::size_t to, bool show_close_control);
    void dump_state();
    void finish(int code) { recorder_.add("exit", {{"code", code}}); }

    // Whether a script kind name is known (checked before frame 0).
    bool knows_kind(const std::string& name) const {
        return context_->world.find_kind(name).has_value();
    }

    std::int64_t frame() const { return frame_; }
    ctx::Context& context() { return *context_; }
    plat::Recorder& recorder() { return recorder_; }
    plat::SimulatedAds& ads() { return ads_; }
    plat::HeadlessDevice* headless_device() { return headless_device_.get(); }
    plat::Storage& storage() { return *storage_; }
    const plat::Clock& clock() const { return *clock_; }

    // A shown interstitial in a window offers its close control this long after it showed.
    static constexpr double close_after_ms = 2000;
    static constexpr double close_control_x = 650, close_control_y = 70, close_control_size = 96;
    bool interstitial_closable() const {
        return ads_.showing() && clock_->ms() >= ads_.shown_at_ms() + close_after_ms;
    }

  private:
    std::vector<eng::Input> resolve(const std::vector<ScriptEvent>& due);
    void draw_overlay(eng::Canvas& canvas, bool show_close_control);

    Options options_;
    std::int64_t frame_ = 0;
    plat::FrameClock frame_clock_{frame_};
    plat::Recorder recorder_{[this] { return frame_; }};
    std::unique_ptr<plat::HeadlessAudio> headless_audio_;
    std::unique_ptr<plat::HeadlessDevice> headless_device_;
    plat::NullLinks null_links_;
    plat::Audio* audio_;
    plat::Device* device_;
    plat::Links* links_;
    const plat::Clock* clock_;
    std::function<void(bool)> set_network_;
    std::unique_ptr<plat::Storage> storage_;
    plat::Random random_;
    plat::SimulatedAds ads_;
    plat::RecordingAudio rec_audio_;
    plat::RecordingLinks rec_links_;
    plat::RecordingStorage rec_storage_;
    plat::RecordingAds rec_ads_;
    std::unique_ptr<ctx::Context> context_;
};

}  // namespace app
