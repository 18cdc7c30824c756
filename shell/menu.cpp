// The menu's screen buttons and the back button (a click and a scale at the press, a second
// scale 3 frames later, and the screen change 3 frames after that), and the menu's bobbing
// logo.
#include <array>

#include "context/context.h"
#include "shell/clusters.h"
#include "shell/install.h"
#include "shell/layout.h"

namespace shell {

namespace {

constexpr double logo_speed = 0.6;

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

void install_button(ctx::Context& ctx, const ScreenButton& b) {
    eng::World& w = ctx.world;
    eng::Kind& k = ctx.define(b.kind, b.picture);
    const bool opens_dictionary = std::string_view(b.kind) == "O_qamoos";
    const eng::ScreenId target = ctx.screen(b.target);
    k.press = [&ctx, &w, b](eng::Entity& self) {
        ctx.play(b.click, b.click_priority);
        self.scale(b.press_scale);
        w.set_timer(self, 0, 3);
    };
    k.timers[0] = [&w, b](eng::Entity& self) {
        self.scale(b.second_scale);
        w.set_timer(self, 1, 3);
    };
    k.timers[1] = [&ctx, &w, opens_dictionary, target](eng::Entity&) {
        if (opens_dictionary) {
            // Every visit to the dictionary starts on page 1 with the pronunciation lock free.
            ctx.g.qamoos = 0;
            ctx.g.abletosay = 1;
            ctx.g.qamoospage = 1;
        }
        show_int(ctx);
        w.goto_screen(target);
    };
}

// The logo bobs between two hidden markers.
void install_logo(ctx::Context& ctx) {
    eng::Kind& logo = ctx.define("O_logo", "S_logo");
    eng::KindId marker =
        ctx.world.define_kind("O_red_dot_for_logo_movment", ctx.pic("S_red_dot_for_logo_movment"));
    logo.create = [&ctx](eng::Entity& self) {
        self.speed = logo_speed;
        self.direction = ctx.s.random.range(0, 1) == 0 ? 90 : 270;
    };
    // The marker does not push back, so the logo reverses once and steps out of it.
    logo.on_collision(marker, [](eng::Entity& self, eng::Entity&) {
        self.direction = self.direction == 90 ? 270 : 90;
    });
    eng::Screen& menu = ctx.world.screen(ctx.screen("room_mm"));
    menu.place(ctx.kind("O_logo"), layout::centre_x, layout::logo_y);
    for (double y : {layout::logo_marker_above_y, layout::logo_marker_below_y}) {
        menu.placed.push_back({marker, layout::centre_x, y, 1, 1, 0, true});
    }
}

}  // namespace

void install_menu(ctx::Context& ctx) {
    for (const ScreenButton& b : buttons) install_button(ctx, b);
    eng::Screen& menu = ctx.world.screen(ctx.screen("room_mm"));
    menu.place(ctx.kind("O_newgame"), layout::centre_x, layout::newgame_y);
    menu.place(ctx.kind("O_qamoos"), layout::centre_x, layout::qamoos_y);
    menu.place(ctx.kind("O_highscores"), layout::centre_x, layout::highscores_y);
    ctx.world.screen(ctx.screen("room_highscores"))
        .place(ctx.kind("O_3awda"), layout::back_x, layout::back_y);
    install_logo(ctx);
}

}  // namespace shell
