// The two ways out to the store: the pulsing more-apps button and the promoted-app panel
// (picture, platform badge, tap target). Both open their link thewait frames after the
// last press; leaving the screen first cancels it.
#include <optional>
#include <string>

#include "app/game.h"
#include "engine/numbers.h"
#include "shell/clusters.h"
#include "shell/layout.h"

namespace shell {

namespace {

constexpr double pulse_step = 0.003, pulse_top = 1.3, pulse_bottom = 1.2;
constexpr double badge_step = 0.005;
constexpr int badge_flip = 13;

void open_link(app::Game& game, const std::optional<std::string>& link) {
    if (link) game.s.links.open(*link);
}

void store_press(app::Game& game, eng::Entity& self) {
    game.play("sound_click2", 1);
    game.world.set_timer(self, 0, static_cast<int>(game.g.thewait));
}

void install_more_apps(app::Game& game) {
    eng::Kind& k = game.define("O_ouirapps", "S_ouirapps");
    k.create = [](eng::Entity& self) { self.set("grow", 1); };
    k.step = [](eng::Entity& self) {
        double grow = self.value("grow");
        self.xscale += grow * pulse_step;
        self.yscale = self.xscale;
        if (grow == 1 && eng::num_ge(self.xscale, pulse_top)) self.set("grow", -1);
        if (self.value("grow") == -1 && eng::num_le(self.xscale, pulse_bottom)) self.set("grow", 1);
    };
    k.press = [&game](eng::Entity& self) {
        store_press(game, self);
        self.scale(1.3);
    };
    k.timers[0] = [&game](eng::Entity&) { open_link(game, game.g.moreappslink); };
}

void install_panel(app::Game& game) {
    eng::World& w = game.world;
    game.define("O_myad", "S_myad");
    const eng::KindId picture = game.kind("O_myad");

    eng::Kind& badge = game.define("O_myad_txt", "S_myad_txt");
    badge.create = [&w](eng::Entity& self) {
        self.set("upit", 1);
        w.set_timer(self, 1, badge_flip);
        w.set_timer(self, 0, 1);
    };
    badge.timers[0] = [&game](eng::Entity& self) {
        self.anim_speed = 0;
        if (game.g.thisisos == 1) self.frame = 0;
        if (game.g.thisisos == 2) self.frame = 1;
        self.hidden = false;
    };
    badge.timers[1] = [&w](eng::Entity& self) {
        w.set_timer(self, 1, badge_flip);
        self.set("upit", self.value("upit") == 1 ? 0 : 1);
    };
    badge.step = [&w, picture](eng::Entity& self) {
        double d = self.value("upit") == 1 ? badge_step : -badge_step;
        self.xscale += d;
        self.yscale += d;
        w.for_each(picture, [d](eng::Entity& p) {
            p.xscale -= d;
            p.yscale -= d;
        });
    };

    eng::Kind& click = game.define("O_myad_click", "S_myad_click");
    click.press = [&game](eng::Entity& self) { store_press(game, self); };
    click.timers[0] = [&game](eng::Entity&) { open_link(game, game.g.korvo); };
}

}  // namespace

void install_store(app::Game& game) {
    install_more_apps(game);
    install_panel(game);
    eng::Screen& menu = game.world.screen(game.screen("room_mm"));
    menu.place(game.kind("O_ouirapps"), layout::more_apps_x, layout::more_apps_y,
               layout::more_apps_scale);
    menu.place(game.kind("O_myad_click"), layout::panel_x, layout::panel_y, 1, 10);
    menu.place(game.kind("O_myad"), layout::panel_x, layout::panel_icon_y, 1, 0);
    // The badge starts hidden: its first timer picks the frame before it is ever drawn.
    menu.placed.push_back(
        {game.kind("O_myad_txt"), layout::panel_x, layout::panel_badge_y, 1, 1, -1, true});
}

}  // namespace shell
