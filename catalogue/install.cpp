#include "catalogue/install.h"

#include "catalogue/word_table.h"
#include "context/context.h"

namespace cat {

void load_word(ctx::Context& ctx, double index) {
    const word_entry* entry = catalogue().entry(index);
    if (!entry) return;
    for (int i = 1; i <= entry->letter_count; ++i) ctx.g.right[i] = entry->letters[i - 1];
    eng::SoundId sound = ctx.snd(sound_name(entry->index));
    ctx.g.playthissound = sound;
    // It is played some frames from now: let the audio layer decode it off the frame path.
    ctx.s.audio.prefetch(sound);
}

void install(ctx::Context& ctx) {
    eng::Kind& lookup = ctx.define("O_global_right_1_10");
    lookup.screen_start = [&ctx](eng::Entity&) { load_word(ctx, ctx.g.word); };
    ctx.world.screen(ctx.screen("room_game")).place(ctx.kind("O_global_right_1_10"), 0, 0);

    // The dictionary's lookup: switching its table entity into the active kind, with the
    // creation handler, loads the word; the passive kind does nothing.
    ctx.define("O_global_right_1_10_qamoos_fake");
    ctx.define("O_global_right_1_10_qamoos_real").create = [&ctx](eng::Entity&) {
        load_word(ctx, ctx.g.word);
    };
    ctx.world.screen(ctx.screen("room_qamoos"))
        .place(ctx.kind("O_global_right_1_10_qamoos_fake"), 0, 0);
}

}  // namespace cat
