// The ten pronunciation buttons. A press names its row's word and runs the dictionary's
// lookup; while the shared lock abletosay is free it also speaks the word and holds the
// lock for 32 frames.
#include "context/context.h"
#include "dictionary/clusters.h"
#include "dictionary/layout.h"
#include "engine/numbers.h"

namespace dict {

namespace {

constexpr double speaking_anim_speed = 0.9;
constexpr int lock_frames = 32;
constexpr int unlock_timer = 1;
constexpr int pronunciation_priority = 10;

struct Lookup {
    eng::KindId passive, active;
};

void press_speaker(ctx::Context& ctx, eng::Entity& self, int row, Lookup lookup,
                   eng::PictureId picture) {
    auto& g = ctx.g;
    eng::World& w = ctx.world;
    // The short last page has no word for this row.
    if (row >= rows_on_page(shown_page(g))) return;
    g.word = g.qamoos + row;
    // Only a passive lookup entity loads: while a pronunciation holds the lock there is
    // none, and the earlier word's sound stays loaded.
    w.for_each(lookup.passive, [&](eng::Entity& e) { w.change_kind(e, lookup.active, true); });
    if (!eng::num_eq(g.abletosay, 1)) return;
    g.abletosay = 0;
    w.set_picture(self, picture, 0, speaking_anim_speed);
    if (g.playthissound) ctx.s.audio.play(*g.playthissound, pronunciation_priority, false);
    w.set_timer(self, unlock_timer, lock_frames);
}

void unlock(ctx::Context& ctx, eng::Entity& self, Lookup lookup, eng::PictureId picture) {
    eng::World& w = ctx.world;
    w.for_each(lookup.active, [&](eng::Entity& e) { w.change_kind(e, lookup.passive, false); });
    w.set_picture(self, picture, 0, 0);
    ctx.g.abletosay = 1;
}

}  // namespace

void install_speakers(ctx::Context& ctx, const RowKinds& rows) {
    eng::World& w = ctx.world;
    eng::Screen& screen = w.screen(ctx.screen("room_qamoos"));
    const Lookup lookup{ctx.kind("O_global_right_1_10_qamoos_fake"),
                        ctx.kind("O_global_right_1_10_qamoos_real")};
    const eng::PictureId picture = ctx.pic("S_play_sound_animation");
    for (int r = 0; r < rows_per_page; ++r) {
        const auto i = static_cast<std::size_t>(r);
        eng::Kind& k = w.kind(rows.speaker[i]);
        k.create = [&w, picture](eng::Entity& self) { w.set_picture(self, picture, 0, 0); };
        k.press = [&ctx, r, lookup, picture](eng::Entity& self) {
            press_speaker(ctx, self, r, lookup, picture);
        };
        k.timers[unlock_timer] = [&ctx, lookup, picture](eng::Entity& self) {
            unlock(ctx, self, lookup, picture);
        };
        screen.place(rows.speaker[i], layout::speaker_x, layout::row_y[i], layout::speaker_scale,
                     layout::depth_buttons);
    }
}

}  // namespace dict
