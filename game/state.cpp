// The game's state and the start of room_game: the new-game preparation on the menu, the
// six resetters, the stop marker of the word's length, the Arabic picture, the letter-count
// sign and the head-up display.
#include <string>

#include "catalogue/word_table.h"
#include "context/context.h"
#include "game/clusters.h"
#include "game/layout.h"
#include "game/operations.h"

namespace wordgame {

// Changes only the word, its length and the answers. The row counters dor, thisisletternumber and
// helped return to their start values when room_game starts, so the screen has to start again
// before the new word is played.
void pick_new_word(ctx::Context& ctx) {
    auto& g = ctx.g;
    g.word = ctx.s.random.range(0, cat::word_count - 1);
    g.kam7rf = cat::catalogue().entry(g.word)->letter_count;
    // All ten slots are cleared whatever the new length, so no letter of a longer word stays
    // behind.
    for (int i = 1; i <= 10; ++i) g.answer[i] = 0;
}

// Overwrites levelz, so a caller that wants the level reached in the high scores must enter it
// first, as the new-game button does.
void start_game(ctx::Context& ctx, double help_points) {
    ctx.g.helpz = help_points;
    ctx.g.levelz = 1;
    ctx.g.gameover = 0;
    pick_new_word(ctx);
}

// Entities change in place. run_create decides whether the target's create handler runs: the sign
// needs it to choose its frame when the check button turns back, while the switch to the check
// button skips it.
void switch_all(ctx::Context& ctx, const char* from, const char* to, bool run_create) {
    eng::KindId target = ctx.kind(to);
    ctx.world.for_each(ctx.kind(from),
                       [&](eng::Entity& e) { ctx.world.change_kind(e, target, run_create); });
}

std::string marker_kind(const char* state, int letters) {
    return std::string("O_Final_numbers_") + state + "_" + std::to_string(letters);
}

namespace {

// Drops any fraction, so 10.0 is shown as 10; std::to_string on the double itself would give
// 10.000000.
std::string whole_number(double v) {
    return std::to_string(static_cast<long long>(v));
}

// Each resetter writes one field at screen start, so a restart for the next word begins with an
// empty row, open keys and no letter revealed. helpz and levelz are left out because they carry
// over from word to word.
void install_resetters(ctx::Context& ctx) {
    using Field = shell::Num shell::global_state::*;
    struct Resetter {
        const char* kind;
        Field field;
        double value;
    };
    const Resetter resetters[] = {
        {"O_global_dor", &shell::global_state::dor, 1},
        {"O_global_abletopress", &shell::global_state::abletopress, 1},
        {"O_global_abletosay", &shell::global_state::abletosay, 1},
        {"O_global_abletohelp", &shell::global_state::abletohelp, 1},
        {"O_gameplaystart", &shell::global_state::thisisletternumber, 0},
        {"O_global_helped", &shell::global_state::helped, 0},
    };
    eng::Screen& room = ctx.world.screen(ctx.screen("room_game"));
    for (const Resetter& r : resetters) {
        // r is captured by copy because the table is local and gone by the time a screen starts.
        ctx.define(r.kind).screen_start = [&ctx, r](eng::Entity&) { ctx.g.*r.field = r.value; };
        room.place(ctx.kind(r.kind), 0, 0);
    }
}

// Each length has a passive marker on the screen, and at screen start the one matching kam7rf
// turns real and can stop tiles. For 5 letters the marker at x = 227 changes and the other seven
// stay passive.
void install_markers(ctx::Context& ctx) {
    eng::World& w = ctx.world;
    for (int n = 3; n <= 10; ++n) {
        ctx.define(marker_kind("fake", n), "S_Final_numbers_fake");
        ctx.define(marker_kind("real", n), "S_Final_numbers_real");
    }
    // The host of every length's activation is the 3-letter marker.
    ctx.kind_of(marker_kind("fake", 3)).screen_start = [&ctx, &w](eng::Entity& self) {
        // The host is itself the 3-letter marker, so it changes directly; longer lengths are
        // looked up by kind.
        if (ctx.g.kam7rf == 3) w.change_kind(self, ctx.kind(marker_kind("real", 3)), false);
        for (int n = 4; n <= 10; ++n) {
            if (ctx.g.kam7rf != n) continue;
            eng::KindId real = ctx.kind(marker_kind("real", n));
            w.for_each(ctx.kind(marker_kind("fake", n)),
                       [&](eng::Entity& e) { w.change_kind(e, real, false); });
        }
    };
    eng::Screen& room = w.screen(ctx.screen("room_game"));
    for (int n = 3; n <= 10; ++n)
        room.place(ctx.kind(marker_kind("fake", n)), layout::marker_x(n), layout::marker_y, 1,
                   layout::depth_marker);
}

void install_picture_and_sign(ctx::Context& ctx) {
    eng::World& w = ctx.world;
    eng::Kind& picture = ctx.define("O_ARABIC_WORD");
    picture.create = [&ctx, &w](eng::Entity& self) {
        // Read once at creation, so the word must be picked before the screen starts.
        int word = static_cast<int>(ctx.g.word);
        w.set_picture(self, ctx.pic(cat::picture_strip(word)), cat::picture_frame(word), 0);
        self.scale(1.2);
    };
    picture.draw = [&w](eng::Entity& self, eng::Canvas& canvas) {
        // The 1.2 repeats the scale set in create, so the two must change together.
        w.draw_with_shadow(self, canvas,
                           {static_cast<int>(self.frame), 6, 1.2, 1.2, layout::shadow_alpha});
    };
    eng::Kind& sign = ctx.define("O_letters_number", "S_letters_number");
    sign.create = [&ctx, &w](eng::Entity& self) {
        // Frames count from the shortest length: 3 letters give frame 0, 10 letters frame 7.
        w.set_picture(self, ctx.pic("S_letters_number"), ctx.g.kam7rf - 3, 0);
    };
    // A check button turned back into the sign within its 3-frame bounce keeps that bounce:
    // it ends here, at the sign's full size.
    sign.timers[0] = [](eng::Entity& self) { self.scale(1); };
    eng::Screen& room = w.screen(ctx.screen("room_game"));
    room.place(ctx.kind("O_ARABIC_WORD"), layout::centre_x, layout::picture_y, 1,
               layout::depth_picture);
    room.place(ctx.kind("O_letters_number"), layout::centre_x, layout::sign_y, 1,
               layout::depth_controls);
}

void install_hud(ctx::Context& ctx) {
    const eng::FontId help_font = ctx.font("font_level");
    const eng::FontId level_font = ctx.font("font_levelz");
    eng::Kind& help = ctx.define("draw_help");
    help.draw = [&ctx, help_font](eng::Entity&, eng::Canvas& canvas) {
        canvas.text(help_font, whole_number(ctx.g.helpz), layout::help_count_x,
                    layout::help_count_y, eng::HAlign::left, eng::VAlign::top, eng::white, 1);
    };
    help.draw_depends = [&ctx](const eng::Entity&) { return eng::look_of({ctx.g.helpz}); };
    eng::Kind& level = ctx.define("draw_level");
    level.draw = [&ctx, level_font](eng::Entity&, eng::Canvas& canvas) {
        canvas.text(level_font, whole_number(ctx.g.levelz), layout::level_x, layout::level_y,
                    eng::HAlign::center, eng::VAlign::top, eng::white, 1);
    };
    level.draw_depends = [&ctx](const eng::Entity&) { return eng::look_of({ctx.g.levelz}); };
    eng::Screen& room = ctx.world.screen(ctx.screen("room_game"));
    room.place(ctx.kind("draw_help"), 0, 0, 1, layout::depth_hud);
    room.place(ctx.kind("draw_level"), 0, 0, 1, layout::depth_hud);
}

}  // namespace

void install_state(ctx::Context& ctx) {
    // Every arrival at the menu prepares a fresh game, whether or not one follows.
    ctx.kind_of("O_newgame").screen_start = [&ctx](eng::Entity&) { start_game(ctx, 10); };
    install_resetters(ctx);
    // Must run before install_keys, which names the real markers as stoppers for its tiles.
    install_markers(ctx);
    install_picture_and_sign(ctx);
    install_hud(ctx);
}

}  // namespace wordgame
