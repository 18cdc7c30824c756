// The two ways out to the store: the pulsing more-apps button and the promoted-app panel
// (picture, platform badge, tap target). Both open their link thewait frames after the
// last press; leaving the screen first cancels it.
#include <optional>
#include <string>

#include "context/context.h"
#include "engine/numbers.h"
#include "shell/clusters.h"
#include "shell/layout.h"

namespace shell {

namespace {

constexpr double pulse_step = 0.003, pulse_top = 1.3, pulse_bottom = 1.2;
constexpr double badge_step = 0.005;
constexpr int badge_flip = 13;

// The link has no value when start-up matched no platform; the press then opens nothing.
void open_link(ctx::Context& ctx, const std::optional<std::string>& link) {
    if (link) ctx.s.links.open(*link);
}

void store_press(ctx::Context& ctx, eng::Entity& self) {
    ctx.play("sound_click2", 1);
    // thewait is set by gamestart (7 frames); a field never set would read as 0 here.
    ctx.world.set_timer(self, 0, static_cast<int>(ctx.g.thewait));
}

void install_more_apps(ctx::Context& ctx) {
    eng::Kind& k = ctx.define("O_ouirapps", "S_ouirapps");
    k.create = [](eng::Entity& self) { self.set("grow", 1); };
    k.step = [](eng::Entity& self) {
        double grow = self.value("grow");
        // Placed at 1.2, the button reaches 1.3 after about 34 steps, then turns and shrinks at
        // the same rate.
        self.xscale += grow * pulse_step;
        self.yscale = self.xscale;
        if (grow == 1 && eng::num_ge(self.xscale, pulse_top)) self.set("grow", -1);
        if (self.value("grow") == -1 && eng::num_le(self.xscale, pulse_bottom)) self.set("grow", 1);
    };
    k.press = [&ctx](eng::Entity& self) {
        store_press(ctx, self);
        // Jumps to the top of the pulse; whichever way it was going, it shrinks from here.
        self.scale(1.3);
    };
    k.timers[0] = [&ctx](eng::Entity&) { open_link(ctx, ctx.g.moreappslink); };
}

void install_panel(ctx::Context& ctx) {
    eng::World& w = ctx.world;
    // This kind has no handlers: the badge's step below drives its scale.
    ctx.define("O_myad", "S_myad");
    const eng::KindId picture = ctx.kind("O_myad");

    eng::Kind& badge = ctx.define("O_myad_txt", "S_myad_txt");
    badge.create = [&w](eng::Entity& self) {
        self.set("upit", 1);
        w.set_timer(self, 1, badge_flip);
        w.set_timer(self, 0, 1);
    };
    badge.timers[0] = [&ctx](eng::Entity& self) {
        self.anim_speed = 0;
        // With thisisos at neither 1 nor 2 the frame is left alone, yet the badge is still
        // revealed.
        if (ctx.g.thisisos == 1) self.frame = 0;
        if (ctx.g.thisisos == 2) self.frame = 1;
        self.hidden = false;
    };
    badge.timers[1] = [&w](eng::Entity& self) {
        // Re-arms itself, so the direction flips every 13 frames for as long as the badge lives.
        w.set_timer(self, 1, badge_flip);
        self.set("upit", self.value("upit") == 1 ? 0 : 1);
    };
    badge.step = [&w, picture](eng::Entity& self) {
        double d = self.value("upit") == 1 ? badge_step : -badge_step;
        self.xscale += d;
        self.yscale += d;
        // The picture moves against the badge by the same amount: over 13 steps one gains 0.065 in
        // scale while the other loses it.
        w.for_each(picture, [d](eng::Entity& p) {
            p.xscale -= d;
            p.yscale -= d;
        });
    };

    // The tap target is an entity of its own, so the pulsing of the picture does not change the
    // area that takes the press.
    eng::Kind& click = ctx.define("O_myad_click", "S_myad_click");
    click.press = [&ctx](eng::Entity& self) { store_press(ctx, self); };
    click.timers[0] = [&ctx](eng::Entity&) { open_link(ctx, ctx.g.korvo); };
}

}  // namespace

void install_store(ctx::Context& ctx) {
    install_more_apps(ctx);
    install_panel(ctx);
    eng::Screen& menu = ctx.world.screen(ctx.screen("room_mm"));
    // The placed scale equals pulse_bottom, so the first pulse starts at its low end and grows.
    menu.place(ctx.kind("O_ouirapps"), layout::more_apps_x, layout::more_apps_y,
               layout::more_apps_scale);
    menu.place(ctx.kind("O_myad_click"), layout::panel_x, layout::panel_y, 1, 10);
    menu.place(ctx.kind("O_myad"), layout::panel_x, layout::panel_icon_y, 1, 0);
    // The badge starts hidden: its first timer picks the frame before it is ever drawn.
    menu.placed.push_back(
        {ctx.kind("O_myad_txt"), layout::panel_x, layout::panel_badge_y, 1, 1, -1, true});
}

}  // namespace shell
