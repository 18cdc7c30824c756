// Advertisements: the banner created once a run, the paced interstitial loader, and
// show_int, which shows a loaded interstitial at a button's screen change.
#include "context/context.h"
#include "engine/numbers.h"
#include "shell/clusters.h"
#include "shell/install.h"

namespace shell {

namespace {

constexpr int first_poll = 22, slow_poll = 45, steady_poll = 135, banner_retry = 60;

double clock_seconds(const ctx::Context& ctx) {
    return ctx.s.clock.ms() * 0.001;
}

void install_banner_starter(ctx::Context& ctx) {
    eng::World& w = ctx.world;
    eng::Kind& k = ctx.define("banner_starter");
    k.create = [&ctx, &w](eng::Entity& self) {
        if (ctx.g.banner_show == 1) {
            w.destroy(self);
            return;
        }
        w.set_timer(self, 0, 1);
    };
    k.timers[0] = [&ctx, &w](eng::Entity& self) {
        if (ctx.s.device.network_connected()) {
            ctx.g.banner_show = 1;
            ctx.s.ads.banner_create(0, true);
            return;
        }
        w.set_timer(self, 0, banner_retry);
    };
}

void install_loader(ctx::Context& ctx) {
    eng::World& w = ctx.world;
    eng::Kind& k = ctx.define("O_interstitial_load");
    k.create = [&w](eng::Entity& self) { w.set_timer(self, 0, first_poll); };
    k.timers[0] = [&ctx, &w](eng::Entity& self) {
        w.set_timer(self, 0, slow_poll);
        if (!ctx.s.device.network_connected()) return;
        if (eng::num_lt(clock_seconds(ctx), ctx.g.adshowtime + ctx.g.sbl)) return;
        w.set_timer(self, 0, steady_poll);
        if (ctx.s.ads.interstitial_loaded()) return;
        ctx.s.ads.interstitial_load();
    };
    // The service's notifications arrive here and change nothing: pacing polls instead.
    k.notify = [](eng::Entity&, std::string_view) {};
}

}  // namespace

void show_int(ctx::Context& ctx) {
    if (!ctx.s.ads.interstitial_loaded()) return;
    ctx.g.adshowtime = clock_seconds(ctx);
    ctx.s.ads.interstitial_show();
}

void install_ads(ctx::Context& ctx) {
    install_banner_starter(ctx);
    install_loader(ctx);
    // The banner waits for the menu, long after the set-up at frame 2; every screen but the
    // splash keeps a loader, so a loaded interstitial is ready for the next button.
    eng::World& w = ctx.world;
    w.screen(ctx.screen("room_mm")).place(ctx.kind("banner_starter"), 0, 0);
    for (const char* screen : {"room_mm", "room_game", "room_qamoos", "room_highscores"})
        w.screen(ctx.screen(screen)).place(ctx.kind("O_interstitial_load"), 0, 0);
}

}  // namespace shell
