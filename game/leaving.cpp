// Leaving a game: the back button (before and after game over) and the game-over new-game
// button, both of which first enter the level reached into the top three.
#include <array>
#include <string>

#include "context/context.h"
#include "game/clusters.h"
#include "game/layout.h"
#include "game/operations.h"
#include "shell/install.h"

namespace wordgame {

void enter_highscore(ctx::Context& ctx, double level) {
    auto& h = ctx.g.highscore;
    if (level <= 1) return;
    if (level >= h[1]) {
        h[3] = h[2];
        h[2] = h[1];
        h[1] = level;
    } else if (level >= h[2]) {
        h[3] = h[2];
        h[2] = level;
    } else if (level > h[3]) {
        h[3] = level;
    } else {
        return;
    }
    // A failed write keeps the list here and is tried again at the next change.
    ctx.s.storage.write_numbers("ozu.ini", "ozu",
                                {{"highscore1", h[1]}, {"highscore2", h[2]}, {"highscore3", h[3]}});
}

namespace {

struct LeavingButton {
    const char* kind;
    const char* picture;
    double rest_scale, pressed_scale;
    bool new_game;  // a fresh game of 6 help points on the restarted screen, else the menu
};

constexpr std::array<LeavingButton, 3> buttons = {{
    {"O_back_before_gameover", "S_back_before_gameover", 1, 0.8, false},
    {"O_back_after_gameover", "S_back_after_gameover", 1, 0.8, false},
    {"O_newgame_lose", "S_newgame_lose", 1.1, 0.9, true},
}};

void install_button(ctx::Context& ctx, const LeavingButton& b) {
    eng::World& w = ctx.world;
    eng::Kind& k = ctx.define(b.kind, b.picture);
    if (b.new_game) {
        k.create = [b](eng::Entity& self) {
            self.scale(b.rest_scale);
            self.angle = 0;
        };
    }
    k.press = [&ctx, &w, b](eng::Entity& self) {
        ctx.play("sound_click2", 1);
        self.scale(b.pressed_scale);
        w.set_timer(self, 0, 3);
    };
    k.timers[0] = [&w, b](eng::Entity& self) {
        self.scale(b.rest_scale);
        w.set_timer(self, 1, 3);
    };
    const eng::ScreenId menu = ctx.screen("room_mm");
    k.timers[1] = [&ctx, &w, b, menu](eng::Entity&) {
        enter_highscore(ctx, ctx.g.levelz);
        if (b.new_game) start_game(ctx, 6);
        shell::show_int(ctx);
        if (b.new_game)
            w.restart_screen();
        else
            w.goto_screen(menu);
    };
}

}  // namespace

void install_leaving(ctx::Context& ctx) {
    for (const LeavingButton& b : buttons) install_button(ctx, b);
    ctx.world.screen(ctx.screen("room_game"))
        .place(ctx.kind("O_back_before_gameover"), layout::back_x, layout::back_y, 1,
               layout::depth_controls);
}

}  // namespace wordgame
