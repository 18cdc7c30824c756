// The high-score screen: the board, its decoration and the three scores.
#include <string>

#include "context/context.h"
#include "shell/clusters.h"
#include "shell/layout.h"

namespace shell {

namespace {

constexpr double score_x = 422;
constexpr double score_tops[3] = {455, 601, 747};
constexpr double shadow_alpha = 0.25;

// Frame 0 of the entity's own picture, at scale 1, as its shadow.
eng::DrawHandler with_shadow(eng::World& w, double offset) {
    // The world is held by reference and must outlive the handler; offset is copied because the
    // parameter is gone by the time the handler runs.
    return [&w, offset](eng::Entity& self, eng::Canvas& canvas) {
        w.draw_with_shadow(self, canvas, {0, offset, 1, 1, shadow_alpha});
    };
}

std::string whole_number(double v) {
    // The cast drops any fraction, and to_string on the double itself would print six decimals: 12
    // would show as 12.000000.
    return std::to_string(static_cast<long long>(v));
}

void install_board(ctx::Context& ctx) {
    eng::World& w = ctx.world;
    ctx.define("highscore_board", "S_highscore_board").draw = with_shadow(w, 7);
    ctx.define("O_first_step", "S_first_step").draw = with_shadow(w, 6);
    const eng::FontId font = ctx.font("font_highscores");
    eng::Kind& scores = ctx.define("O_draw_highscores");
    // The text goes to fixed coordinates, so the entity's own position of 0, 0 has no effect.
    // Places count from 1 but score_tops from 0: place 3 draws highscore[3] at 747.
    scores.draw = [&ctx, font](eng::Entity&, eng::Canvas& canvas) {
        for (int place = 1; place <= 3; ++place)
            canvas.text(font, whole_number(ctx.g.highscore[place]), score_x, score_tops[place - 1],
                        eng::HAlign::center, eng::VAlign::top, eng::white, 1);
    };
    // Names the same three fields the draw handler reads; keep the two in step.
    scores.draw_depends = [&ctx](const eng::Entity&) {
        return eng::look_of({ctx.g.highscore[1], ctx.g.highscore[2], ctx.g.highscore[3]});
    };
    eng::Screen& screen = w.screen(ctx.screen("room_highscores"));
    screen.place(ctx.kind("highscore_board"), layout::board_x, layout::board_y, 1, 10);
    screen.place(ctx.kind("O_first_step"), layout::centre_x, layout::decoration_y, 1, 10);
    screen.place(ctx.kind("O_draw_highscores"), 0, 0, 1, 0);
}

}  // namespace

void install_highscores(ctx::Context& ctx) {
    install_board(ctx);
}

}  // namespace shell
