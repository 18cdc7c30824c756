// A headless game for scenario tests: the real screens and assets, memory storage, a fixed
// seed, and helpers to press, run frames and read what happened.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/session.h"
#include "engine/numbers.h"

namespace test {

const eng::AssetCatalog& baked_assets();

struct RigOptions {
    std::uint64_t seed = 7;
    plat::PlatformKind platform = plat::PlatformKind::android;
    bool network = true;
    int ad_load_ms = 1500;
    int ad_dismiss_ms = 0;
    std::string data_dir{};  // empty: the high-score file lives in memory
    // The high-score file's values before the run, as "file/section/key" (memory storage).
    std::map<std::string, double> stored{};
    int antialiasing = 4;  // what the device reports
    // Runs after the game is built and before frame 0: change a placement, a kind.
    std::function<void(ctx::Context&)> before_start{};
};

class Rig {
  public:
    explicit Rig(RigOptions options = {});

    app::Session& session() { return *session_; }
    ctx::Context& context() { return session_->context(); }
    shell::global_state& g() { return context().g; }
    eng::World& world() { return context().world; }
    plat::Recorder& recorder() { return session_->recorder(); }
    plat::HeadlessDevice& device() { return *session_->headless_device(); }
    plat::MemoryStorage& memory() {
        return dynamic_cast<plat::MemoryStorage&>(session_->storage());
    }
    eng::Entity* first(const std::string& kind);
    std::int64_t frame() const { return session_->frame(); }

    // Runs frames; queued input goes into the first of them.
    void run(int frames = 1);
    void run_to(std::int64_t frame) { run(static_cast<int>(frame - this->frame())); }
    void press(double x, double y);
    void release(double x, double y);
    void tap(double x, double y);  // press now, release in the next frame
    // Press or release the centre of the index-th entity of a kind, as the harness does.
    void press_kind(const std::string& kind, int index = 0);
    void release_kind(const std::string& kind, int index = 0);
    void tap_kind(const std::string& kind, int index = 0);

    // Starts a screen directly (skipping the splash); start-up has already run.
    void enter(const std::string& screen);

    std::vector<plat::Record> events(const std::string& event) const;
    std::vector<std::string> sounds_played() const;
    std::vector<std::string> screens_started() const;
    const std::string& screen() { return world().screen(world().current_screen()).name; }
    // Entities standing in a kind now.
    std::vector<eng::Entity*> all(const std::string& kind) {
        return world().all_of(context().kind(kind));
    }
    eng::Entity& one(const std::string& kind);
    int count(const std::string& kind) { return static_cast<int>(all(kind).size()); }

  private:
    void queue(app::ScriptEvent e, int frames_ahead);
    std::unique_ptr<app::Session> session_;
    std::vector<app::ScriptEvent> pending_;  // by the frame they are due in
};

}  // namespace test
