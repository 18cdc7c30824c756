// The high-score screen (the board, its decoration and the three scores) and the menu
// logo that bobs between two markers.
#include <string>

#include "context/context.h"
#include "shell/clusters.h"
#include "shell/layout.h"

namespace shell {

namespace {

constexpr double score_x = 422;
constexpr double score_tops[3] = {455, 601, 747};
constexpr double shadow_alpha = 0.25;
constexpr double logo_speed = 0.6;

// Draws frame 0 of the entity's own picture, black, at scale 1 and angle 0, as its shadow.
eng::DrawHandler with_shadow(eng::World& w, double offset) {
    return [&w, offset](eng::Entity& self, eng::Canvas& canvas) {
        canvas.picture(self.picture, 0, self.x + offset, self.y + offset, 1, 1, 0, eng::black,
                       shadow_alpha);
        w.draw_default(self, canvas);
    };
}

std::string whole_number(double v) {
    return std::to_string(static_cast<long long>(v));
}

void install_board(ctx::Context& ctx) {
    eng::World& w = ctx.world;
    ctx.define("highscore_board", "S_highscore_board").draw = with_shadow(w, 7);
    ctx.define("O_first_step", "S_first_step").draw = with_shadow(w, 6);
    const eng::FontId font = ctx.font("font_highscores");
    eng::Kind& scores = ctx.define("O_draw_highscores");
    scores.draw = [&ctx, font](eng::Entity&, eng::Canvas& canvas) {
        for (int place = 1; place <= 3; ++place)
            canvas.text(font, whole_number(ctx.g.highscore[place]), score_x, score_tops[place - 1],
                        eng::HAlign::center, eng::VAlign::top, eng::white, 1);
    };
    scores.draw_depends = [&ctx](const eng::Entity&) {
        return eng::look_of({ctx.g.highscore[1], ctx.g.highscore[2], ctx.g.highscore[3]});
    };
    eng::Screen& screen = w.screen(ctx.screen("room_highscores"));
    screen.place(ctx.kind("highscore_board"), layout::board_x, layout::board_y, 1, 10);
    screen.place(ctx.kind("O_first_step"), layout::centre_x, layout::decoration_y, 1, 10);
    screen.place(ctx.kind("O_draw_highscores"), 0, 0, 1, 0);
}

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

void install_highscores(ctx::Context& ctx) {
    install_board(ctx);
    install_logo(ctx);
}

}  // namespace shell
