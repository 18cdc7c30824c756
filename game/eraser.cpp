// The eraser and its dot: the dot flies left from the launch point and removes the first
// typed tile it touches, the last one typed. The keys stay closed until it has.
#include "app/game.h"
#include "engine/numbers.h"
#include "game/clusters.h"
#include "game/layout.h"
#include "game/rules.h"

namespace wordgame {

namespace {

constexpr double eraser_scale = 0.6, eraser_pressed_scale = 0.5;
constexpr double dot_speed = 20, fade_step = 0.15;

// The dot is done: it removed its tile or found none. Only a dot still holding the keys may
// reopen them; a help that wiped the row took them over.
void finish_dot(app::Game& game, eng::Entity& dot) {
    if (dot.value("working") != 1) return;
    dot.set("working", 0);
    release_keys(game, KeyHold::erasing);
}

// A dot sent just after a key press can reach the newest tile and the one before it in the
// same frame: the newest, the rightmost, is the one the eraser takes back.
eng::Entity& last_typed_touching(app::Game& game, eng::Entity& dot, eng::Entity& touched) {
    eng::Entity* last = &touched;
    for (eng::Entity* tile : game.world.all_of(game.kind("O_Final_letter_all")))
        if (game.world.touching(dot, *tile) && tile->x > last->x) last = tile;
    return *last;
}

void press_eraser(app::Game& game, eng::Entity& self) {
    auto& g = game.g;
    eng::World& w = game.world;
    if (w.exists(game.kind("O_red_dot"))) return;
    self.scale(eraser_pressed_scale);
    w.set_timer(self, 0, 3);
    if (g.thisisletternumber > 0 && g.helped != g.kam7rf) {
        game.s.audio.stop(game.snd("sound_eraser"));
        game.play("sound_eraser", 1);
        switch_all(game, "O_letters_check", "O_letters_number", true);
        eng::Entity& dot = w.create(game.kind("O_red_dot"), layout::launch_x, layout::launch_y,
                                    layout::depth_dots);
        // With only revealed letters in the row the dot has nothing to take back: it fades
        // on its way, and the keys do not wait for it.
        if (g.thisisletternumber > g.helped)
            hold_keys(game, KeyHold::erasing);
        else
            dot.set("working", 0);
    } else {
        game.play("sound_click", 0);
    }
}

}  // namespace

void stop_eraser_dots(app::Game& game) {
    game.world.for_each(game.kind("O_red_dot"), [&](eng::Entity& dot) { finish_dot(game, dot); });
}

void install_eraser(app::Game& game) {
    eng::World& w = game.world;
    eng::Kind& eraser = game.define("O_Eraser_0", "S_Eraser_0");
    eraser.create = [](eng::Entity& self) {
        self.scale(eraser_scale);
        self.angle = 0;
    };
    eraser.press = [&game](eng::Entity& self) { press_eraser(game, self); };
    eraser.timers[0] = [](eng::Entity& self) { self.scale(eraser_scale); };

    eng::Kind& dot = game.define("O_red_dot", "S_red_dot");
    dot.create = [](eng::Entity& self) {
        self.speed = dot_speed;
        self.direction = 180;
        self.set("working", 1);
    };
    dot.step = [&w](eng::Entity& self) {
        if (self.value("working") == 0) self.alpha -= fade_step;
        if (eng::num_le(self.alpha, 0.05)) w.destroy(self);
    };
    dot.on_collision(game.kind("O_Final_letter_all"),
                     [&game, &w](eng::Entity& self, eng::Entity& touched) {
                         if (self.value("working") != 1) return;
                         eng::Entity& tile = last_typed_touching(game, self, touched);
                         game.g.dor -= 1;
                         game.g.thisisletternumber -= 1;
                         w.burst(tile.x + 22, tile.y + 27);
                         w.destroy(tile);
                         finish_dot(game, self);
                     });
    dot.on_collision(game.kind("O_Eraser_0"),
                     [&game](eng::Entity& self, eng::Entity&) { finish_dot(game, self); });
    dot.leave = [&game, &w](eng::Entity& self) {
        finish_dot(game, self);
        w.destroy(self);
    };

    w.screen(game.screen("room_game"))
        .place(game.kind("O_Eraser_0"), layout::eraser_x, layout::eraser_y, 1,
               layout::depth_controls);
}

}  // namespace wordgame
