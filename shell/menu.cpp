// The menu's screen buttons and the back button: a click and a scale at the press, a second
// scale 3 frames later, and the screen change 3 frames after that.
#include <array>

#include "app/game.h"
#include "shell/clusters.h"
#include "shell/install.h"
#include "shell/layout.h"

namespace shell {

namespace {

struct ScreenButton {
    const char* kind;
    const char* picture;
    const char* click;
    int click_priority;
    double press_scale, second_scale;
    const char* target;
};

constexpr std::array<ScreenButton, 4> buttons = {{
    {"O_newgame", "S_newgame", "sound_click2", 1, 1.3, 1.5, "room_game"},
    {"O_qamoos", "S_qamoos", "sound_click2", 1, 1.3, 1.5, "room_qamoos"},
    {"O_highscores", "S_highscores", "sound_click2", 1, 1.3, 1.5, "room_highscores"},
    {"O_3awda", "S_3awda", "sound_click", 0, 0.8, 1.0, "room_mm"},
}};

void install_button(app::Game& game, const ScreenButton& b) {
    eng::World& w = game.world;
    eng::Kind& k = game.define(b.kind, b.picture);
    const bool opens_dictionary = std::string_view(b.kind) == "O_qamoos";
    const eng::ScreenId target = game.screen(b.target);
    k.press = [&game, &w, b](eng::Entity& self) {
        game.play(b.click, b.click_priority);
        self.scale(b.press_scale);
        w.set_timer(self, 0, 3);
    };
    k.timers[0] = [&w, b](eng::Entity& self) {
        self.scale(b.second_scale);
        w.set_timer(self, 1, 3);
    };
    k.timers[1] = [&game, &w, opens_dictionary, target](eng::Entity&) {
        if (opens_dictionary) {
            // Every visit to the dictionary starts on page 1 with the pronunciation lock free.
            game.g.qamoos = 0;
            game.g.abletosay = 1;
            game.g.qamoospage = 1;
        }
        show_int(game);
        w.goto_screen(target);
    };
}

}  // namespace

void install_menu(app::Game& game) {
    for (const ScreenButton& b : buttons) install_button(game, b);
    eng::Screen& menu = game.world.screen(game.screen("room_mm"));
    menu.place(game.kind("O_newgame"), layout::centre_x, layout::newgame_y);
    menu.place(game.kind("O_qamoos"), layout::centre_x, layout::qamoos_y);
    menu.place(game.kind("O_highscores"), layout::centre_x, layout::highscores_y);
    game.world.screen(game.screen("room_highscores"))
        .place(game.kind("O_3awda"), layout::back_x, layout::back_y);
}

}  // namespace shell
