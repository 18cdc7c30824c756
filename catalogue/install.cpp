#include "catalogue/install.h"

#include "app/game.h"
#include "catalogue/word_table.h"

namespace cat {

void load_word(app::Game& game, double index) {
    const word_entry* entry = catalogue().entry(index);
    if (!entry) return;
    for (int i = 1; i <= entry->letter_count; ++i) game.g.right[i] = entry->letters[i - 1];
    eng::SoundId sound = game.snd(sound_name(entry->index));
    game.g.playthissound = sound;
    // It is played some frames from now: let the audio layer decode it off the frame path.
    game.s.audio.prefetch(sound);
}

void install(app::Game& game) {
    eng::Kind& lookup = game.define("O_global_right_1_10");
    lookup.screen_start = [&game](eng::Entity&) { load_word(game, game.g.word); };
    game.world.screen(game.screen("room_game")).place(game.kind("O_global_right_1_10"), 0, 0);

    // The dictionary's lookup: switching its table entity into the active kind, with the
    // creation handler, loads the word; the passive kind does nothing.
    game.define("O_global_right_1_10_qamoos_fake");
    game.define("O_global_right_1_10_qamoos_real").create = [&game](eng::Entity&) {
        load_word(game, game.g.word);
    };
    game.world.screen(game.screen("room_qamoos"))
        .place(game.kind("O_global_right_1_10_qamoos_fake"), 0, 0);
}

}  // namespace cat
