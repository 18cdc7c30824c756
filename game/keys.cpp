// The 26 letter keys, the typed and gold tiles that slide into the row, and the active stop
// markers that the first tile of the row rests against.
#include <string>

#include "app/game.h"
#include "catalogue/word_rules.h"
#include "game/clusters.h"
#include "game/layout.h"
#include "game/rules.h"

namespace wordgame {

namespace {

constexpr double key_scale = 1;  // the keys' resting scale, as placed
constexpr double tile_speed = 8;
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
eng::Entity* lock_keeper(app::Game& game) {
    auto list = game.world.all_of(game.kind("O_global_abletopress"));
    return list.empty() ? nullptr : list.front();
}

bool row_full(const app::Game& game) {
    return game.g.thisisletternumber >= game.g.kam7rf;
}

void send_left(eng::Entity& tile) {
    tile.speed = tile_speed;
    tile.direction = 180;
}

void press_key(app::Game& game, eng::Entity& key, int code) {
    auto& g = game.g;
    if (g.abletopress != 1) return;
    if (g.dor >= 1 && g.dor <= 10) g.answer[static_cast<int>(g.dor)] = code;
    key.scale(key_scale - 0.1);
    game.world.set_timer(key, 1, key_bounce_frames);
    g.abletopress = 0;
    g.letteris = code;
    game.play("sound_click", 1);
    eng::Entity& tile = game.world.create(game.kind("O_Final_letter_all"), layout::launch_x,
                                          layout::launch_y, layout::depth_tiles);
    send_left(tile);
    g.thisisletternumber += 1;
    g.dor += 1;
    if (g.thisisletternumber < g.kam7rf) {
        hold_keys(game, KeyHold::cooldown);
        game.world.set_timer(key, 0, key_unlock_frames);
    } else if (g.thisisletternumber == g.kam7rf) {
        switch_all(game, "O_letters_number", "O_letters_check", false);
    }
}

void install_letter_keys(app::Game& game) {
    eng::World& w = game.world;
    eng::Screen& room = w.screen(game.screen("room_game"));
    for (std::size_t row = 0; row < layout::key_rows.size(); ++row) {
        std::string_view letters = layout::key_rows[row];
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const int code = cat::letter_code(letters[i]);
            const std::string kind = key_kind(code);
            eng::Kind& k = game.define(kind, "S_L_" + std::string(1, letters[i]));
            k.press = [&game, code](eng::Entity& self) { press_key(game, self, code); };
            k.timers[0] = [&game](eng::Entity&) { release_keys(game, KeyHold::cooldown); };
            // Back to the resting scale, so a second press within 3 frames cannot leave the
            // key smaller.
            k.timers[1] = [](eng::Entity& self) { self.scale(key_scale); };
            k.draw = [&w](eng::Entity& self, plat::Canvas& canvas) {
                draw_with_shadow(w, self, canvas, 0, 3, self.xscale, self.yscale);
            };
            double x = layout::centre_x +
                       (static_cast<double>(i) - (letters.size() - 1) / 2.0) * layout::key_pitch;
            room.place(game.kind(kind), x, layout::key_row_y[row], key_scale,
                       layout::depth_controls);
        }
    }
}

void install_tiles(app::Game& game) {
    eng::World& w = game.world;
    eng::Kind& typed = game.define("O_Final_letter_all", "S_final_letters_all");
    typed.create = [&game, &w](eng::Entity& self) {
        w.set_picture(self, game.pic("S_final_letters_all"), game.g.letteris, 0);
    };
    eng::Kind& gold = game.define("O_gold_letter_all", "S_gold_letters_all");
    gold.create = [&game, &w](eng::Entity& self) {
        int p = static_cast<int>(game.g.helped);
        double code = game.g.right[p];
        w.set_picture(self, game.pic("S_gold_letters_all"), code, 0);
        game.g.answer[p] = code;
    };
    std::vector<eng::KindId> stoppers = {game.kind("O_Final_letter_all"),
                                         game.kind("O_gold_letter_all")};
    for (int n = 3; n <= 10; ++n)
        stoppers.push_back(game.world.define_kind("O_Final_numbers_real_" + std::to_string(n)));
    for (eng::Kind* k : {&typed, &gold}) {
        for (eng::KindId s : stoppers)
            k->on_collision(s, [](eng::Entity& self, eng::Entity&) { self.speed = 0; });
        k->leave = [&w](eng::Entity& self) { w.destroy(self); };
        k->draw = [&w](eng::Entity& self, plat::Canvas& canvas) {
            draw_with_shadow(w, self, canvas, static_cast<int>(self.frame), 5, 1, 1);
        };
    }
}

}  // namespace

std::string key_kind(int code) {
    return std::string("O_L_") + cat::letter(code);
}

void hold_keys(app::Game& game, KeyHold hold) {
    if (eng::Entity* keeper = lock_keeper(game)) keeper->set(hold_name(hold), 1);
    game.g.abletopress = 0;
}

void release_keys(app::Game& game, KeyHold hold) {
    eng::Entity* keeper = lock_keeper(game);
    if (!keeper) return;
    keeper->set(hold_name(hold), 0);
    for (KeyHold h : {KeyHold::cooldown, KeyHold::help, KeyHold::erasing})
        if (keeper->value(hold_name(h)) == 1) return;
    if (!row_full(game)) game.g.abletopress = 1;
}

void install_keys(app::Game& game) {
    install_letter_keys(game);
    install_tiles(game);
}

}  // namespace wordgame
