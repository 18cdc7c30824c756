/*
 * Joins the game's context to its platform and drives it one frame at a time. Each service is the
 * caller's when one is given and otherwise a stand-alone one the session holds, and the game
 * reaches audio, storage, links and ads through wrappers that share one recorder. start() comes
 * first, then advance() once per frame: script events for the network and the ads, then ad
 * notices, then the world's own frame unless an interstitial shows. Drawing and looks() treat the
 * view as the world's items followed by one overlay item.
 */
#include "app/session.h"

#include <algorithm>

#include "app/subsystems.h"
#include "app/trace.h"
#include "platform/ini_storage.h"

namespace app {

namespace {

std::unique_ptr<plat::Storage> make_storage(const Options& o) {
    if (o.memory_storage) return std::make_unique<plat::MemoryStorage>();
    return std::make_unique<plat::IniStorage>(o.data_dir, shell::highest_stored_level);
}

}  // namespace

// Members are initialised in the order the header declares them, not the order written here. The
// headless services must therefore stay declared above the pointers that may take their address,
// and those above the ads and the recording wrappers. Backends are kept as plain pointers, so they
// must outlive the session.
Session::Session(const eng::AssetCatalog& assets, const Options& options, Backends backends)
    : options_(options),
      headless_audio_(backends.audio ? nullptr
                                     : std::make_unique<plat::HeadlessAudio>(assets, frame_clock_)),
      headless_device_(backends.device ? nullptr : std::make_unique<plat::HeadlessDevice>()),
      audio_(backends.audio ? backends.audio : headless_audio_.get()),
      device_(backends.device ? backends.device : headless_device_.get()),
      links_(backends.links ? backends.links : &null_links_),
      clock_(backends.clock ? backends.clock : &frame_clock_),
      set_network_(std::move(backends.set_network)),
      storage_(make_storage(options)),
      // Headless, a shown interstitial closes itself (at once unless told otherwise); in a
      // window the player closes it.
      ads_(*clock_, *device_, options.ad_load_ms,
           options.headless ? std::optional<int>(options.ad_dismiss_ms.value_or(0)) : std::nullopt),
      rec_audio_(*audio_, recorder_, assets),
      rec_links_(*links_, recorder_),
      rec_storage_(*storage_, recorder_),
      rec_ads_(ads_, recorder_) {
    // True only when no device was supplied. The network hook then always drives the headless
    // device, replacing any hook from the backends.
    if (headless_device_) {
        headless_device_->network = options.network.value_or(true);
        if (options.platform) headless_device_->platform_kind = *options.platform;
        set_network_ = [d = headless_device_.get()](bool on) { d->network = on; };
    }
    if (options.seed) random_.fix_seed(*options.seed);
    // The device, clock and random source go in unwrapped, so calls to them bypass the recording
    // wrappers. context_ is declared last and so destroyed first, while the services it was given
    // still exist.
    context_ = std::make_unique<ctx::Context>(
        assets,
        ctx::Services{rec_audio_, rec_storage_, *device_, rec_links_, *clock_, random_, rec_ads_});
    install_subsystems(*context_);
    context_->world.on_screen_start = [this](eng::ScreenId id) {
        recorder_.add("screen", {{"name", context_->world.screen(id).name}});
    };
}

void Session::start() {
    // Set before the first screen starts, so that anything recorded meanwhile carries frame 0.
    frame_ = 0;
    start_game(*context_);
}

// Keeps the script's order. An unknown kind, an index outside the list or an entity without bounds
// yields no input and no error; event types other than presses and releases are passed over.
std::vector<eng::Input> Session::resolve(const std::vector<ScriptEvent>& due) {
    std::vector<eng::Input> out;
    for (const ScriptEvent& e : due) {
        using T = ScriptEvent::Type;
        if (e.type == T::press || e.type == T::release) {
            out.push_back({e.type == T::press ? eng::Input::Type::press : eng::Input::Type::release,
                           e.x, e.y});
        } else if (e.type == T::press_kind || e.type == T::release_kind) {
            // The entity is looked up now, in the input phase of its frame.
            auto kind = context_->world.find_kind(e.kind);
            if (!kind) continue;
            auto list = context_->world.all_of(*kind);
            // The index counts from 0: with three entities, 2 is the last and 3 is dropped.
            if (e.index < 0 || e.index >= static_cast<std::int64_t>(list.size())) continue;
            auto box = context_->world.bounds(*list[static_cast<std::size_t>(e.index)]);
            if (!box) continue;
            out.push_back(
                {e.type == T::press_kind ? eng::Input::Type::press : eng::Input::Type::release,
                 (box->left + box->right) / 2, (box->top + box->bottom) / 2});
        }
    }
    return out;
}

void Session::advance(const std::vector<ScriptEvent>& due, const std::vector<eng::Input>& live) {
    // Counted first, as the recorder reads frame_ for each record: whatever happens below belongs
    // to the new frame.
    ++frame_;
    for (const ScriptEvent& e : due) {
        // Handled before the showing() test, so a script can still dismiss an ad or switch the
        // network while the game is paused.
        if (e.type == ScriptEvent::Type::network && set_network_) set_network_(e.on);
        if (e.type == ScriptEvent::Type::ad_dismiss) ads_.dismiss();
    }
    for (plat::AdNotice notice : ads_.poll()) {
        std::string type(plat::ad_notice_name(notice));
        recorder_.add("ad_notify", {{"type", type}});
        context_->world.post_notification(type);
    }
    // A shown interstitial covers the game and pauses it; touches land on the ad.
    if (ads_.showing()) return;
    context_->world.run_frame([&](eng::World&) {
        std::vector<eng::Input> inputs = resolve(due);
        inputs.insert(inputs.end(), live.begin(), live.end());
        return inputs;
    });
}

void Session::draw(eng::Canvas& canvas, bool show_close_control) {
    // The cast gives the largest size_t, so the range takes in the overlay whatever the item
    // count.
    draw_items(canvas, 0, static_cast<std::size_t>(-1), show_close_control);
}

std::vector<std::uint64_t> Session::looks(bool show_close_control) const {
    std::vector<std::uint64_t> out = context_->world.looks();
    // One number for the whole overlay: 1 for the banner, 2 for the interstitial, 4 for its close
    // control. Banner and interstitial give 3, with the control 7; asking for the control while no
    // interstitial shows adds nothing.
    out.push_back((ads_.banner_visible() ? 1u : 0u) | (ads_.showing() ? 2u : 0u) |
                  (ads_.showing() && show_close_control ? 4u : 0u));
    return out;
}

void Session::draw_items(eng::Canvas& canvas, std::size_t from, std::size_t to,
                         bool show_close_control) {
    // The overlay's index is the world's item count, and the range excludes its end. With 12 world
    // items, 12 to 13 draws the overlay alone and 0 to 12 leaves it out.
    const std::size_t overlay = context_->world.item_count();
    context_->world.draw_items(canvas, from, std::min(to, overlay));
    if (from <= overlay && overlay < to) draw_overlay(canvas, show_close_control);
}

void Session::draw_overlay(eng::Canvas& canvas, bool show_close_control) {
    // Painted back to front: the band, which is filled even without a banner, then the banner, the
    // dimming over the whole view, the interstitial and its close control.
    canvas.rect(0, shell::layout::room_height, view_width, banner_height, eng::Color{12, 18, 24},
                1);
    if (ads_.banner_visible())
        canvas.picture(context_->pic("S_ad_banner"), 0, 0, shell::layout::room_height, 1, 1, 0,
                       eng::white, 1);
    if (ads_.showing()) {
        canvas.rect(0, 0, view_width, view_height, eng::black, 0.6);
        canvas.picture(context_->pic("S_ad_interstitial"), 0, 0, 0, 1, 1, 0, eng::white, 1);
        if (show_close_control)
            canvas.picture(context_->pic("S_ad_close"), 0, close_control_x, close_control_y, 1, 1,
                           0, eng::white, 1);
    }
}

void Session::dump_state() {
    recorder_.add("state",
                  {{"global", global_json(*context_)}, {"entities", entities_json(*context_)}});
}

}  // namespace app
