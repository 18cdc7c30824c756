// The page itself: the ten row cards with their Arabic pictures, the English words, and
// the page number.
#include <array>
#include <string>

#include "catalogue/word_table.h"
#include "context/context.h"
#include "dictionary/clusters.h"
#include "dictionary/layout.h"

namespace dict {

namespace {

using StripIds = std::array<eng::PictureId, cat::strip_count()>;

// Every strip's picture, by the index of a word it shows.
StripIds strip_ids(ctx::Context& ctx) {
    StripIds strips{};
    for (std::size_t s = 0; s < strips.size(); ++s)
        strips[s] = ctx.pic(cat::picture_strip(static_cast<int>(s) * cat::strip_size));
    return strips;
}
eng::PictureId strip_of(const StripIds& strips, int index) {
    return strips[static_cast<std::size_t>(index / cat::strip_size)];
}

void install_cards(ctx::Context& ctx, const RowKinds& rows) {
    eng::World& w = ctx.world;
    const StripIds strips = strip_ids(ctx);
    eng::Screen& screen = w.screen(ctx.screen("room_qamoos"));
    for (int r = 0; r < rows_per_page; ++r) {
        eng::Kind& k = w.kind(rows.active[static_cast<std::size_t>(r)]);
        k.create = [&ctx, &w, strips, r](eng::Entity& self) {
            const int index = first_word(shown_page(ctx.g)) + r;
            // A row with no word keeps no picture rather than stopping the game; the
            // page turns never ask for one.
            if (!cat::catalogue().entry(index)) return;
            w.set_picture(self, strip_of(strips, index), cat::picture_frame(index), 0);
        };
        k.draw = [&w](eng::Entity& self, eng::Canvas& canvas) {
            canvas.keep_at_scale(self.picture, self.xscale);  // also on the first page drawn
            w.draw_with_shadow(self, canvas,
                               {static_cast<int>(self.frame), layout::card_shadow, self.xscale,
                                self.xscale, layout::card_shadow_alpha});
        };
        screen.place(rows.active[static_cast<std::size_t>(r)], layout::card_x,
                     layout::row_y[static_cast<std::size_t>(r)], layout::card_scale,
                     layout::depth_cards);
    }
}

void install_texts(ctx::Context& ctx) {
    eng::World& w = ctx.world;
    eng::Screen& screen = w.screen(ctx.screen("room_qamoos"));

    const eng::FontId words = ctx.font("font_words");
    eng::Kind& english = ctx.define("O_draw_english_words");
    english.draw_depends = [&ctx](const eng::Entity&) {
        return eng::look_of({ctx.g.qamoos, static_cast<double>(shown_page(ctx.g))});
    };
    english.draw = [&ctx, words](eng::Entity&, eng::Canvas& canvas) {
        const int rows = rows_on_page(shown_page(ctx.g));
        const double first = ctx.g.qamoos;
        // The whole black pass first, so no white word lies under a neighbour's shadow.
        auto pass = [&](double offset, eng::Color color) {
            for (int r = 0; r < rows; ++r)
                if (const cat::word_entry* entry = cat::catalogue().entry(first + r))
                    canvas.text(words, entry->display_text, layout::text_x + offset,
                                layout::row_y[static_cast<std::size_t>(r)] + offset,
                                eng::HAlign::center, eng::VAlign::middle, color, 1);
        };
        pass(layout::text_shadow, eng::black);
        pass(0, eng::white);
    };
    screen.place(ctx.kind("O_draw_english_words"), 0, 0, 1, layout::depth_texts);

    const eng::FontId level = ctx.font("font_level");
    const StripIds strips = strip_ids(ctx);
    eng::Kind& number = ctx.define("O_draw_qamoos_page");
    number.draw_depends = [&ctx](const eng::Entity&) {
        return eng::look_of({static_cast<double>(shown_page(ctx.g))});
    };
    number.draw = [&ctx, level, strips](eng::Entity&, eng::Canvas& canvas) {
        const int page = shown_page(ctx.g);
        canvas.text(level, std::to_string(page), layout::page_number_x, layout::page_number_top,
                    eng::HAlign::center, eng::VAlign::top, eng::white, 1);
        // The cards of every page one press away get decoded before a turn needs them.
        for (int next : pages_one_turn_away(page))
            for (int r = 0; r < rows_on_page(next); ++r) {
                const int index = first_word(next) + r;
                canvas.prefetch(strip_of(strips, index), cat::picture_frame(index),
                                layout::card_scale);
            }
    };
    screen.place(ctx.kind("O_draw_qamoos_page"), 0, 0, 1, layout::depth_texts);
}

}  // namespace

void install_rows(ctx::Context& ctx, const RowKinds& rows) {
    install_cards(ctx, rows);
    install_texts(ctx);
}

}  // namespace dict
