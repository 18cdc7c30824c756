#include "dictionary/install.h"

#include "app/game.h"
#include "dictionary/clusters.h"
#include "dictionary/layout.h"
#include "shell/layout.h"

namespace dict {

void install(app::Game& game) {
    eng::World& w = game.world;
    RowKinds rows;
    for (int r = 0; r < rows_per_page; ++r) {
        const auto i = static_cast<std::size_t>(r);
        // The active row takes its picture in its creation handler.
        rows.active[i] = w.define_kind(row_kind(r));
        rows.passive[i] = w.define_kind(passive_row_kind(r), game.pic("S_ARABIC_WORD_qamoos_fake"));
        rows.speaker[i] = w.define_kind(speaker_kind(r), game.pic("S_play_sound_animation"));
    }
    install_rows(game, rows);
    install_page_buttons(game, rows);
    install_speakers(game, rows);
    w.screen(game.screen("room_qamoos"))
        .place(game.kind("O_3awda"), shell::layout::back_x, shell::layout::back_y, 1,
               layout::depth_buttons);
}

}  // namespace dict
