/*
 * Sets up room_qamoos: it defines the three kinds of each row, hands their ids to the installers
 * that attach handlers and placements, and places the O_3awda button.
 */
#include "dictionary/install.h"

#include "context/context.h"
#include "dictionary/clusters.h"
#include "dictionary/layout.h"
#include "shell/layout.h"

namespace dict {

void install(ctx::Context& ctx) {
    eng::World& w = ctx.world;
    RowKinds rows;
    for (int r = 0; r < rows_per_page; ++r) {
        const auto i = static_cast<std::size_t>(r);
        // The active row takes its picture in its creation handler.
        rows.active[i] = w.define_kind(row_kind(r));
        rows.passive[i] = w.define_kind(passive_row_kind(r), ctx.pic("S_ARABIC_WORD_qamoos_fake"));
        rows.speaker[i] = w.define_kind(speaker_kind(r), ctx.pic("S_play_sound_animation"));
    }
    install_rows(ctx, rows);
    install_page_buttons(ctx, rows);
    install_speakers(ctx, rows);
    // The screen and O_3awda must be defined before this runs, since both lookups throw on an
    // unknown name.
    w.screen(ctx.screen("room_qamoos"))
        .place(ctx.kind("O_3awda"), shell::layout::back_x, shell::layout::back_y, 1,
               layout::depth_buttons);
}

}  // namespace dict
