/*
 * Drives a headless session for tests: input is queued with a frame number, run hands each frame
 * the events due in it, and the queries read the recorder and the entities afterwards. Queued
 * input does nothing until run is called. The constructor sets up storage, device and the caller's
 * hook before it starts the session, so they are in place from the first screen on.
 */
#include "tests/support/rig.h"

#include <gtest/gtest.h>

#include "platform/manifest.h"

namespace test {

const eng::AssetCatalog& baked_assets() {
    // Loaded on first use and then shared by the rigs of the process, so the manifest is read
    // once.
    static const eng::AssetCatalog assets = plat::load_manifest(HIJAA_ASSETS_DIR, false);
    return assets;
}

Rig::Rig(RigOptions o) {
    app::Options options;
    options.headless = true;
    options.seed = o.seed;
    options.platform = o.platform;
    options.network = o.network;
    options.ad_load_ms = o.ad_load_ms;
    options.ad_dismiss_ms = o.ad_dismiss_ms;
    options.data_dir = o.data_dir;
    options.memory_storage = o.data_dir.empty();
    session_ = std::make_unique<app::Session>(baked_assets(), options);
    // Turned on before start so that records made while starting are kept as well.
    session_->recorder().keep_records(true);
    // The cast gives null when the storage is not the in-memory one, and then o.stored has no
    // effect.
    if (auto* memory = dynamic_cast<plat::MemoryStorage*>(&session_->storage()))
        memory->values = o.stored;
    session_->headless_device()->antialiasing = o.antialiasing;
    if (o.before_start) o.before_start(context());
    session_->start();
}

void Rig::run(int frames) {
    for (int i = 0; i < frames; ++i) {
        std::int64_t next = frame() + 1;
        std::vector<app::ScriptEvent> due;
        std::vector<app::ScriptEvent> rest;
        // Splitting keeps the queued order. After a tap queued at frame 10, frame 11 takes the
        // press and the release waits for 12.
        for (auto& e : pending_) (e.frame == next ? due : rest).push_back(e);
        pending_.swap(rest);
        session_->advance(due);
    }
}

void Rig::queue(app::ScriptEvent e, int frames_ahead) {
    e.frame = frame() + frames_ahead;
    pending_.push_back(std::move(e));
}

namespace {
app::ScriptEvent at_point(app::ScriptEvent::Type type, double x, double y) {
    app::ScriptEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    return e;
}
app::ScriptEvent at_kind(app::ScriptEvent::Type type, const std::string& kind, int index) {
    app::ScriptEvent e;
    e.type = type;
    e.kind = kind;
    e.index = index;
    return e;
}
using T = app::ScriptEvent::Type;
}  // namespace

void Rig::press(double x, double y) {
    queue(at_point(T::press, x, y), 1);
}
void Rig::release(double x, double y) {
    queue(at_point(T::release, x, y), 1);
}
// The release falls one frame after the press, so a tap needs two frames to finish.
void Rig::tap(double x, double y) {
    queue(at_point(T::press, x, y), 1);
    queue(at_point(T::release, x, y), 2);
}
void Rig::press_kind(const std::string& kind, int index) {
    queue(at_kind(T::press_kind, kind, index), 1);
}
void Rig::release_kind(const std::string& kind, int index) {
    queue(at_kind(T::release_kind, kind, index), 1);
}
void Rig::tap_kind(const std::string& kind, int index) {
    queue(at_kind(T::press_kind, kind, index), 1);
    queue(at_kind(T::release_kind, kind, index), 2);
}

void Rig::enter(const std::string& screen) {
    world().goto_screen(context().screen(screen));
}

std::vector<plat::Record> Rig::events(const std::string& event) const {
    std::vector<plat::Record> out;
    for (const auto& r : session_->recorder().records())
        if (r.event == event) out.push_back(r);
    return out;
}

std::vector<std::string> Rig::sounds_played() const {
    std::vector<std::string> out;
    for (const auto& r : events("sound")) out.push_back(r.data["name"].get<std::string>());
    return out;
}

std::vector<std::string> Rig::screens_started() const {
    std::vector<std::string> out;
    for (const auto& r : events("screen")) out.push_back(r.data["name"].get<std::string>());
    return out;
}

eng::Entity* Rig::first(const std::string& kind) {
    auto list = all(kind);
    return list.empty() ? nullptr : list.front();
}

eng::Entity& Rig::one(const std::string& kind) {
    auto list = all(kind);
    if (list.size() != 1) {
        ADD_FAILURE() << "expected one " << kind << ", found " << list.size();
        // The failure does not stop the test, so a static entity gives the returned reference
        // something valid to refer to.
        static eng::Entity none;
        return none;
    }
    return *list.front();
}

}  // namespace test
