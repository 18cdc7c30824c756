// The game's state and the start of room_game: the new-game preparation on the menu, the
// six resetters, the stop marker of the word's length, the Arabic picture, the letter-count
// sign and the head-up display.
#include <string>

#include "app/game.h"
#include "catalogue/word_table.h"
#include "game/clusters.h"
#include "game/layout.h"
#include "game/rules.h"

namespace wordgame {

void pick_new_word(app::Game& game) {
    auto& g = game.g;
    g.word = game.s.random.range(0, cat::word_count - 1);
    g.kam7rf = cat::catalogue().entry(g.word)->letter_count;
    for (int i = 1; i <= 10; ++i) g.answer[i] = 0;
}

void start_game(app::Game& game, double help_points) {
    game.g.helpz = help_points;
    game.g.levelz = 1;
    game.g.gameover = 0;
    pick_new_word(game);
}

void switch_all(app::Game& game, const char* from, const char* to, bool run_create) {
    eng::KindId target = game.kind(to);
    game.world.for_each(game.kind(from),
                        [&](eng::Entity& e) { game.world.change_kind(e, target, run_create); });
}

void draw_with_shadow(eng::World& w, eng::Entity& e, plat::Canvas& canvas, int frame, double offset,
                      double xscale, double yscale) {
    canvas.picture(e.picture, frame, e.x + offset, e.y + offset, xscale, yscale, 0, plat::black,
                   0.2);
    w.draw_default(e, canvas);
}

namespace {

std::string whole_number(double v) {
    return std::to_string(static_cast<long long>(v));
}

std::string marker_kind(const char* state, int letters) {
    return std::string("O_Final_numbers_") + state + "_" + std::to_string(letters);
}

void install_resetters(app::Game& game) {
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
    eng::Screen& room = game.world.screen(game.screen("room_game"));
    for (const Resetter& r : resetters) {
        game.define(r.kind).screen_start = [&game, r](eng::Entity&) { game.g.*r.field = r.value; };
        room.place(game.kind(r.kind), 0, 0);
    }
}

void install_markers(app::Game& game) {
    eng::World& w = game.world;
    for (int n = 3; n <= 10; ++n) {
        game.define(marker_kind("fake", n), "S_Final_numbers_fake");
        game.define(marker_kind("real", n), "S_Final_numbers_real");
    }
    // The host of every length's activation is the 3-letter marker.
    game.kind_of(marker_kind("fake", 3)).screen_start = [&game, &w](eng::Entity& self) {
        if (game.g.kam7rf == 3) w.change_kind(self, game.kind(marker_kind("real", 3)), false);
        for (int n = 4; n <= 10; ++n) {
            if (game.g.kam7rf != n) continue;
            eng::KindId real = game.kind(marker_kind("real", n));
            w.for_each(game.kind(marker_kind("fake", n)),
                       [&](eng::Entity& e) { w.change_kind(e, real, false); });
        }
    };
    eng::Screen& room = w.screen(game.screen("room_game"));
    for (int n = 3; n <= 10; ++n)
        room.place(game.kind(marker_kind("fake", n)), layout::marker_x(n), layout::marker_y, 1,
                   layout::depth_marker);
}

void install_picture_and_sign(app::Game& game) {
    eng::World& w = game.world;
    eng::Kind& picture = game.define("O_ARABIC_WORD");
    picture.create = [&game, &w](eng::Entity& self) {
        int word = static_cast<int>(game.g.word);
        w.set_picture(self, game.pic(cat::picture_strip(word)), cat::picture_frame(word), 0);
        self.scale(1.2);
    };
    picture.draw = [&w](eng::Entity& self, plat::Canvas& canvas) {
        draw_with_shadow(w, self, canvas, static_cast<int>(self.frame), 6, 1.2, 1.2);
    };
    eng::Kind& sign = game.define("O_letters_number", "S_letters_number");
    sign.create = [&game, &w](eng::Entity& self) {
        w.set_picture(self, game.pic("S_letters_number"), game.g.kam7rf - 3, 0);
    };
    // A check button turned back into the sign within its 3-frame bounce keeps that bounce:
    // it ends here, at the sign's full size.
    sign.timers[0] = [](eng::Entity& self) { self.scale(1); };
    eng::Screen& room = w.screen(game.screen("room_game"));
    room.place(game.kind("O_ARABIC_WORD"), layout::centre_x, layout::picture_y, 1,
               layout::depth_picture);
    room.place(game.kind("O_letters_number"), layout::centre_x, layout::sign_y, 1,
               layout::depth_controls);
}

void install_hud(app::Game& game) {
    const eng::FontId help_font = game.font("font_level");
    const eng::FontId level_font = game.font("font_levelz");
    eng::Kind& help = game.define("draw_help");
    help.draw = [&game, help_font](eng::Entity&, plat::Canvas& canvas) {
        canvas.text(help_font, whole_number(game.g.helpz), layout::help_count_x,
                    layout::help_count_y, plat::HAlign::left, plat::VAlign::top, plat::white, 1);
    };
    help.draw_depends = [&game](const eng::Entity&) { return eng::look_of({game.g.helpz}); };
    eng::Kind& level = game.define("draw_level");
    level.draw = [&game, level_font](eng::Entity&, plat::Canvas& canvas) {
        canvas.text(level_font, whole_number(game.g.levelz), layout::level_x, layout::level_y,
                    plat::HAlign::center, plat::VAlign::top, plat::white, 1);
    };
    level.draw_depends = [&game](const eng::Entity&) { return eng::look_of({game.g.levelz}); };
    eng::Screen& room = game.world.screen(game.screen("room_game"));
    room.place(game.kind("draw_help"), 0, 0, 1, layout::depth_hud);
    room.place(game.kind("draw_level"), 0, 0, 1, layout::depth_hud);
}

}  // namespace

void install_state(app::Game& game) {
    // Every arrival at the menu prepares a fresh game, whether or not one follows.
    game.kind_of("O_newgame").screen_start = [&game](eng::Entity&) { start_game(game, 10); };
    install_resetters(game);
    install_markers(game);
    install_picture_and_sign(game);
    install_hud(game);
}

}  // namespace wordgame
