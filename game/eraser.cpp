// The eraser and its dot: the dot flies left from the launch point and removes the first
// typed tile it touches, the last one typed. The keys stay closed until it has.
#include "context/context.h"
#include "engine/numbers.h"
#include "game/clusters.h"
#include "game/layout.h"
#include "game/operations.h"

namespace wordgame {

namespace {

constexpr double eraser_scale = 0.6, eraser_pressed_scale = 0.5;
constexpr double dot_speed = 20, fade_step = 0.15;

// The dot is done: it removed its tile or found none. Only a dot still holding the keys may
// reopen them; a help that wiped the row took them over.
void finish_dot(ctx::Context& ctx, eng::Entity& dot) {
    if (dot.value("working") != 1) return;
    dot.set("working", 0);
    release_keys(ctx, KeyHold::erasing);
}

// A dot sent just after a key press can reach the newest tile and the one before it in the
// same frame: the newest, the rightmost, is the one the eraser takes back.
eng::Entity& last_typed_touching(ctx::Context& ctx, eng::Entity& dot, eng::Entity& touched) {
    eng::Entity* last = &touched;
    for (eng::Entity* tile : ctx.world.all_of(ctx.kind("O_Final_letter_all")))
        if (ctx.world.touching(dot, *tile) && tile->x > last->x) last = tile;
    return *last;
}

void press_eraser(ctx::Context& ctx, eng::Entity& self) {
    auto& g = ctx.g;
    eng::World& w = ctx.world;
    if (w.exists(ctx.kind("O_red_dot"))) return;
    self.scale(eraser_pressed_scale);
    w.set_timer(self, 0, 3);
    if (g.thisisletternumber > 0 && g.helped != g.kam7rf) {
        ctx.s.audio.stop(ctx.snd("sound_eraser"));
        ctx.play("sound_eraser", 1);
        switch_all(ctx, "O_letters_check", "O_letters_number", true);
        eng::Entity& dot =
            w.create(ctx.kind("O_red_dot"), layout::launch_x, layout::launch_y, layout::depth_dots);
        // With only revealed letters in the row the dot has nothing to take back: it fades
        // on its way, and the keys do not wait for it.
        if (g.thisisletternumber > g.helped)
            hold_keys(ctx, KeyHold::erasing);
        else
            dot.set("working", 0);
    } else {
        ctx.play("sound_click", 0);
    }
}

}  // namespace

void stop_eraser_dots(ctx::Context& ctx) {
    ctx.world.for_each(ctx.kind("O_red_dot"), [&](eng::Entity& dot) { finish_dot(ctx, dot); });
}

void install_eraser(ctx::Context& ctx) {
    eng::World& w = ctx.world;
    eng::Kind& eraser = ctx.define("O_Eraser_0", "S_Eraser_0");
    eraser.create = [](eng::Entity& self) {
        self.scale(eraser_scale);
        self.angle = 0;
    };
    eraser.press = [&ctx](eng::Entity& self) { press_eraser(ctx, self); };
    eraser.timers[0] = [](eng::Entity& self) { self.scale(eraser_scale); };

    eng::Kind& dot = ctx.define("O_red_dot", "S_red_dot");
    dot.create = [](eng::Entity& self) {
        self.speed = dot_speed;
        self.direction = 180;
        self.set("working", 1);
    };
    dot.step = [&w](eng::Entity& self) {
        if (self.value("working") == 0) self.alpha -= fade_step;
        if (eng::num_le(self.alpha, 0.05)) w.destroy(self);
    };
    dot.on_collision(ctx.kind("O_Final_letter_all"),
                     [&ctx, &w](eng::Entity& self, eng::Entity& touched) {
                         if (self.value("working") != 1) return;
                         eng::Entity& tile = last_typed_touching(ctx, self, touched);
                         ctx.g.dor -= 1;
                         ctx.g.thisisletternumber -= 1;
                         w.burst(tile.x + 22, tile.y + 27);
                         w.destroy(tile);
                         finish_dot(ctx, self);
                     });
    dot.on_collision(ctx.kind("O_Eraser_0"),
                     [&ctx](eng::Entity& self, eng::Entity&) { finish_dot(ctx, self); });
    dot.leave = [&ctx, &w](eng::Entity& self) {
        finish_dot(ctx, self);
        w.destroy(self);
    };

    w.screen(ctx.screen("room_game"))
        .place(ctx.kind("O_Eraser_0"), layout::eraser_x, layout::eraser_y, 1,
               layout::depth_controls);
}

}  // namespace wordgame
