// Advertisements: the banner created once a run, the paced interstitial loader, and
// show_int, which shows a loaded interstitial at a button's screen change.
#include "app/game.h"
#include "engine/numbers.h"
#include "shell/clusters.h"
#include "shell/install.h"

namespace shell {

namespace {

constexpr int first_poll = 22, slow_poll = 45, steady_poll = 135, banner_retry = 60;

double clock_seconds(const app::Game& game) {
    return game.s.clock.ms() * 0.001;
}

void install_banner_starter(app::Game& game) {
    eng::World& w = game.world;
    eng::Kind& k = game.define("banner_starter");
    k.create = [&game, &w](eng::Entity& self) {
        if (game.g.banner_show == 1) {
            w.destroy(self);
            return;
        }
        w.set_timer(self, 0, 1);
    };
    k.timers[0] = [&game, &w](eng::Entity& self) {
        if (game.s.device.network_connected()) {
            game.g.banner_show = 1;
            game.s.ads.banner_create(0, true);
            return;
        }
        w.set_timer(self, 0, banner_retry);
    };
}

void install_loader(app::Game& game) {
    eng::World& w = game.world;
    eng::Kind& k = game.define("O_interstitial_load");
    k.create = [&w](eng::Entity& self) { w.set_timer(self, 0, first_poll); };
    k.timers[0] = [&game, &w](eng::Entity& self) {
        w.set_timer(self, 0, slow_poll);
        if (!game.s.device.network_connected()) return;
        if (eng::num_lt(clock_seconds(game), game.g.adshowtime + game.g.sbl)) return;
        w.set_timer(self, 0, steady_poll);
        if (game.s.ads.interstitial_loaded()) return;
        game.s.ads.interstitial_load();
    };
    // The service's notifications arrive here and change nothing: pacing polls instead.
    k.notify = [](eng::Entity&, std::string_view) {};
}

}  // namespace

void show_int(app::Game& game) {
    if (!game.s.ads.interstitial_loaded()) return;
    game.g.adshowtime = clock_seconds(game);
    game.s.ads.interstitial_show();
}

void install_ads(app::Game& game) {
    install_banner_starter(game);
    install_loader(game);
    // The banner waits for the menu, long after the set-up at frame 2; every screen but the
    // splash keeps a loader, so a loaded interstitial is ready for the next button.
    eng::World& w = game.world;
    w.screen(game.screen("room_mm")).place(game.kind("banner_starter"), 0, 0);
    for (const char* screen : {"room_mm", "room_game", "room_qamoos", "room_highscores"})
        w.screen(game.screen(screen)).place(game.kind("O_interstitial_load"), 0, 0);
}

}  // namespace shell
