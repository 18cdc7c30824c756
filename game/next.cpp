// The next-word button, what the check button becomes after a right answer: one level up,
// a new word, and the screen restarted 6 frames later.
#include "context/context.h"
#include "game/clusters.h"
#include "game/operations.h"
#include "shell/install.h"

namespace wordgame {

void install_next(ctx::Context& ctx) {
    eng::World& w = ctx.world;
    eng::Kind& next = ctx.define("O_next", "S_next");
    next.create = [](eng::Entity& self) {
        self.scale(0.75);
        self.angle = 0;
    };
    next.press = [&ctx, &w](eng::Entity& self) {
        // One solved word is one level: the presses that follow the first change nothing.
        if (self.value("pressed") == 1) return;
        self.set("pressed", 1);
        ctx.play("sound_click2", 1);
        ctx.g.levelz += 1;
        pick_new_word(ctx);
        self.scale(0.6);
        w.set_timer(self, 0, 3);
    };
    next.timers[0] = [&w](eng::Entity& self) {
        self.scale(0.8);
        w.set_timer(self, 1, 3);
    };
    next.timers[1] = [&ctx, &w](eng::Entity&) {
        shell::show_int(ctx);
        w.restart_screen();
    };
}

}  // namespace wordgame
