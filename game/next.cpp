// The next-word button, what the check button becomes after a right answer: one level up,
// a new word, and the screen restarted 6 frames later.
#include "app/game.h"
#include "game/clusters.h"
#include "game/rules.h"
#include "shell/install.h"

namespace wordgame {

void install_next(app::Game& game) {
    eng::World& w = game.world;
    eng::Kind& next = game.define("O_next", "S_next");
    next.create = [](eng::Entity& self) {
        self.scale(0.75);
        self.angle = 0;
    };
    next.press = [&game, &w](eng::Entity& self) {
        // One solved word is one level: the presses that follow the first change nothing.
        if (self.value("pressed") == 1) return;
        self.set("pressed", 1);
        game.play("sound_click2", 1);
        game.g.levelz += 1;
        pick_new_word(game);
        self.scale(0.6);
        w.set_timer(self, 0, 3);
    };
    next.timers[0] = [&w](eng::Entity& self) {
        self.scale(0.8);
        w.set_timer(self, 1, 3);
    };
    next.timers[1] = [&game, &w](eng::Entity&) {
        shell::show_int(game);
        w.restart_screen();
    };
}

}  // namespace wordgame
