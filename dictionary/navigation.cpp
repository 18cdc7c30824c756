// The four page buttons: a click and a smaller button at the press, the page turn 3 frames
// later. Each turn rebuilds the rows by passing them through their passive kinds.
#include <array>

#include "context/context.h"
#include "dictionary/clusters.h"
#include "dictionary/layout.h"
#include "shell/install.h"

namespace dict {

namespace {

using PageRule = int (*)(int page);

struct PageButton {
    const char* kind;
    const char* picture;
    double x;
    PageRule turn;
};

// Left to right along the top bar: ten back, one back, (page number), one on, ten on.
constexpr std::array<PageButton, 4> page_buttons = {{
    {"O_down_qamoos", "S_down_qamoos", 185, [](int p) { return p > 10 ? p - 10 : last_page; }},
    {"O_back_qamoos", "S_back_qamoos", 285, [](int p) { return p > 1 ? p - 1 : last_page; }},
    {"O_next_qamoos", "S_next_qamoos", 475, [](int p) { return p < last_page ? p + 1 : 1; }},
    {"O_up_qamoos", "S_up_qamoos", 575, [](int p) { return p <= last_page - 10 ? p + 10 : 1; }},
}};

}  // namespace

std::array<int, pages_one_turn> pages_one_turn_away(int page) {
    std::array<int, 4> out{};
    for (std::size_t i = 0; i < page_buttons.size(); ++i) out[i] = page_buttons[i].turn(page);
    return out;
}

namespace {

constexpr double pressed_scale = 0.8;
constexpr int turn_delay = 3;

void turn_page(ctx::Context& ctx, const RowKinds& rows, PageRule rule) {
    eng::World& w = ctx.world;
    shell::show_int(ctx);
    for (int r = 0; r < rows_per_page; ++r) {
        eng::KindId passive = rows.passive[static_cast<std::size_t>(r)];
        w.for_each(rows.active[static_cast<std::size_t>(r)],
                   [&](eng::Entity& row) { w.change_kind(row, passive, false); });
    }
    const int page = rule(shown_page(ctx.g));
    ctx.g.qamoospage = page;
    ctx.g.qamoos = first_word(page);
    // The rows a short page lacks stay passive and hidden, with their speakers.
    const int shown = rows_on_page(page);
    for (int r = rows_on_page(last_page); r < rows_per_page; ++r) {
        const auto i = static_cast<std::size_t>(r);
        auto set_hidden = [&](eng::Entity& e) { e.hidden = r >= shown; };
        w.for_each(rows.passive[i], set_hidden);
        w.for_each(rows.speaker[i], set_hidden);
    }
    for (int r = 0; r < shown; ++r) {
        eng::KindId active = rows.active[static_cast<std::size_t>(r)];
        w.for_each(rows.passive[static_cast<std::size_t>(r)],
                   [&](eng::Entity& row) { w.change_kind(row, active, true); });
    }
}

}  // namespace

void install_page_buttons(ctx::Context& ctx, const RowKinds& rows) {
    eng::World& w = ctx.world;
    eng::Screen& screen = w.screen(ctx.screen("room_qamoos"));
    for (const PageButton& b : page_buttons) {
        eng::Kind& k = ctx.define(b.kind, b.picture);
        k.press = [&ctx, &w](eng::Entity& self) {
            ctx.play("sound_click2", 1);
            self.scale(pressed_scale);
            w.set_timer(self, 0, turn_delay);
        };
        k.timers[0] = [&ctx, rows, rule = b.turn](eng::Entity& self) {
            self.scale(1);
            turn_page(ctx, rows, rule);
        };
        screen.place(ctx.kind(b.kind), b.x, layout::page_button_y, 1, layout::depth_buttons);
    }
}

}  // namespace dict
