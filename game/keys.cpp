// The 26 letter keys, and the typed and gold tiles that slide into the row and stop at the
// tile before them or at the active stop marker (installed with the game state).
#include <string>

#include "catalogue/word_rules.h"
#include "context/context.h"
#include "game/clusters.h"
#include "game/layout.h"
#include "game/operations.h"

namespace wordgame {

namespace {

constexpr double key_scale = 1;  // the keys' resting scale, as placed
// Must divide the way from the launch point to the rest points: for 3 letters that is 575 - 287 =
// 288 px, exactly 36 steps. The markers are placed for this grid.
constexpr double tile_speed = 8;
// In 7 frames a tile moves 56 px, more than its 49 px collision width, so the next tile is created
// clear of it. After 6 frames, at 48 px, the two would touch and stop.
constexpr int key_unlock_frames = 7, key_bounce_frames = 3;

const char* hold_name(KeyHold hold) {
    switch (hold) {
        case KeyHold::cooldown:
            return "cooldown";
        case KeyHold::help:
            return "help";
        case KeyHold::erasing:
            return "erasing";
    }
    return "";
}

// The holders live on the keys' resetter, so every start of the screen begins with none.
eng::Entity* lock_keeper(ctx::Context& ctx) {
    // Null when no such resetter stands on the screen: hold_keys then still closes the keys, but
    // release_keys leaves them as they are.
    auto list = ctx.world.all_of(ctx.kind("O_global_abletopress"));
    return list.empty() ? nullptr : list.front();
}

bool row_full(const ctx::Context& ctx) {
    return ctx.g.thisisletternumber >= ctx.g.kam7rf;
}

void send_left(eng::Entity& tile) {
    tile.speed = tile_speed;
    tile.direction = 180;
}

// dor is the 1-based slot for the next letter and thisisletternumber the count of letters in the
// row, so both rise with each press. On an empty 3-letter row the third press fills slot 3, leaves
// dor at 4 and the count at 3, and turns the sign into the check button.
void press_key(ctx::Context& ctx, eng::Entity& key, int code) {
    auto& g = ctx.g;
    if (g.abletopress != 1) return;
    if (g.dor >= 1 && g.dor <= 10) g.answer[static_cast<int>(g.dor)] = code;
    key.scale(key_scale - 0.1);
    ctx.world.set_timer(key, 1, key_bounce_frames);
    g.abletopress = 0;
    // Set before the tile is created, because the tile's create handler takes its picture frame
    // from it.
    g.letteris = code;
    ctx.play("sound_click", 1);
    eng::Entity& tile = ctx.world.create(ctx.kind("O_Final_letter_all"), layout::launch_x,
                                         layout::launch_y, layout::depth_tiles);
    send_left(tile);
    g.thisisletternumber += 1;
    g.dor += 1;
    // Only a row with room left gets a cooldown. The last letter starts no timer, so the keys stay
    // closed until a later release finds room in the row.
    if (g.thisisletternumber < g.kam7rf) {
        hold_keys(ctx, KeyHold::cooldown);
        ctx.world.set_timer(key, 0, key_unlock_frames);
    } else if (g.thisisletternumber == g.kam7rf) {
        switch_all(ctx, "O_letters_number", "O_letters_check", false);
    }
}

void install_letter_keys(ctx::Context& ctx) {
    eng::World& w = ctx.world;
    eng::Screen& room = w.screen(ctx.screen("room_game"));
    for (std::size_t row = 0; row < layout::key_rows.size(); ++row) {
        std::string_view letters = layout::key_rows[row];
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const int code = cat::letter_code(letters[i]);
            const std::string kind = key_kind(code);
            eng::Kind& k = ctx.define(kind, "S_L_" + std::string(1, letters[i]));
            k.press = [&ctx, code](eng::Entity& self) { press_key(ctx, self, code); };
            k.timers[0] = [&ctx](eng::Entity&) { release_keys(ctx, KeyHold::cooldown); };
            // Back to the resting scale, so a second press within 3 frames cannot leave the
            // key smaller.
            k.timers[1] = [](eng::Entity& self) { self.scale(key_scale); };
            k.draw = [&w](eng::Entity& self, eng::Canvas& canvas) {
                w.draw_with_shadow(self, canvas,
                                   {0, 3, self.xscale, self.yscale, layout::shadow_alpha});
            };
            // Centres each row on the screen: ten keys run from x = 45 to 675, seven from 150 to
            // 570.
            double x = layout::centre_x +
                       (static_cast<double>(i) - (letters.size() - 1) / 2.0) * layout::key_pitch;
            room.place(ctx.kind(kind), x, layout::key_row_y[row], key_scale,
                       layout::depth_controls);
        }
    }
}

void install_tiles(ctx::Context& ctx) {
    eng::World& w = ctx.world;
    eng::Kind& typed = ctx.define("O_Final_letter_all", "S_final_letters_all");
    typed.create = [&ctx, &w](eng::Entity& self) {
        w.set_picture(self, ctx.pic("S_final_letters_all"), ctx.g.letteris, 0);
    };
    eng::Kind& gold = ctx.define("O_gold_letter_all", "S_gold_letters_all");
    gold.create = [&ctx, &w](eng::Entity& self) {
        // helped was raised 7 frames earlier, when the letter was bought or revealed, so it is
        // already that letter's slot: going from 1 to 2 shows right[2]. Copying the code into
        // answer fills the slot as typing would.
        int p = static_cast<int>(ctx.g.helped);
        double code = ctx.g.right[p];
        w.set_picture(self, ctx.pic("S_gold_letters_all"), code, 0);
        ctx.g.answer[p] = code;
    };
    std::vector<eng::KindId> stoppers = {ctx.kind("O_Final_letter_all"),
                                         ctx.kind("O_gold_letter_all")};
    // Only real markers are listed, so tiles slide through the fake ones of other lengths.
    for (int n = 3; n <= 10; ++n) stoppers.push_back(ctx.kind(marker_kind("real", n)));
    for (eng::Kind* k : {&typed, &gold}) {
        for (eng::KindId s : stoppers)
            k->on_collision(s, [](eng::Entity& self, eng::Entity&) { self.speed = 0; });
        k->leave = [&w](eng::Entity& self) { w.destroy(self); };
        k->draw = [&w](eng::Entity& self, eng::Canvas& canvas) {
            w.draw_with_shadow(self, canvas,
                               {static_cast<int>(self.frame), 5, 1, 1, layout::shadow_alpha});
        };
    }
}

}  // namespace

std::string key_kind(int code) {
    return std::string("O_L_") + cat::letter(code);
}

void hold_keys(ctx::Context& ctx, KeyHold hold) {
    if (eng::Entity* keeper = lock_keeper(ctx)) keeper->set(hold_name(hold), 1);
    ctx.g.abletopress = 0;
}

// Clears one holder, then reopens only if none is left. When a help starts during a key's
// cooldown, the key's timer clears its own flag but finds the help's, and the help's timer opens
// the keys. A new KeyHold must join the list below.
void release_keys(ctx::Context& ctx, KeyHold hold) {
    eng::Entity* keeper = lock_keeper(ctx);
    if (!keeper) return;
    keeper->set(hold_name(hold), 0);
    for (KeyHold h : {KeyHold::cooldown, KeyHold::help, KeyHold::erasing})
        if (keeper->value(hold_name(h)) == 1) return;
    if (!row_full(ctx)) ctx.g.abletopress = 1;
}

void install_keys(ctx::Context& ctx) {
    install_letter_keys(ctx);
    install_tiles(ctx);
}

}  // namespace wordgame
