// The check button and the two outcomes: a right row turns the eraser into the pronunciation
// button (points, the word spoken, then replay and next); a wrong row shows the wrong-answer
// picture, takes a help point or ends the game.
#include "app/game.h"
#include "game/clusters.h"
#include "game/layout.h"
#include "game/rules.h"

namespace wordgame {

namespace {

constexpr int speak_after = 25, replay_after = 32, wrong_frames = 26;

void speak(app::Game& game, eng::Entity& button) {
    game.world.set_picture(button, game.pic("S_play_sound_animation"), 0, 0.9);
    if (game.g.playthissound) game.s.audio.play(*game.g.playthissound, 10, false);
}

void rest_speaker(app::Game& game, eng::Entity& button) {
    game.world.set_picture(button, game.pic("S_play_sound_animation"), 0, 0);
}

void check_row(app::Game& game) {
    const int k = static_cast<int>(game.g.kam7rf);
    if (k < 3 || k > 10) return;
    for (int i = 1; i <= k; ++i) {
        if (game.g.answer[i] != game.g.right[i]) {
            switch_all(game, "O_wrong_meme_fake", "O_wrong_meme_real", true);
            return;
        }
    }
    switch_all(game, "O_Eraser_0", "O_play_sound", true);
}

void game_over(app::Game& game) {
    eng::World& w = game.world;
    game.g.gameover = 1;
    w.create(game.kind("O_newgame_lose"), layout::newgame_lose_x, layout::newgame_lose_y,
             layout::depth_controls);
    switch_all(game, "O_letters_check", "O_letters_number", true);
    // The press that ended the game shrank the button; the sign it becomes stands full size.
    w.for_each(game.kind("O_letters_number"), [](eng::Entity& sign) { sign.scale(1); });
    switch_all(game, "O_gameover_fake", "O_gameover_real", false);
    for (int code = 1; code <= 26; ++code)
        w.for_each(game.kind(key_kind(code)), [&](eng::Entity& key) { w.destroy(key); });
    switch_all(game, "O_back_before_gameover", "O_back_after_gameover", false);
}

void install_check_button(app::Game& game) {
    eng::World& w = game.world;
    eng::Kind& check = game.define("O_letters_check", "S_letters_check");
    check.press = [&game, &w](eng::Entity& self) {
        self.scale(0.8);
        w.set_timer(self, 0, 3);
        game.play("sound_click", 0);
        check_row(game);
    };
    check.timers[0] = [](eng::Entity& self) { self.scale(1); };
}

void install_right_answer(app::Game& game) {
    eng::World& w = game.world;
    eng::Kind& speaker = game.define("O_play_sound", "S_play_sound_animation");
    speaker.create = [&game, &w](eng::Entity& self) {
        self.scale(0.8);
        self.angle = 0;
        rest_speaker(game, self);
        switch_all(game, "O_help", "O_help_fake", true);
        game.play("sound_correct", 1);
        if (game.g.gameover == 0) game.g.helpz += 2;
        w.set_timer(self, 0, speak_after);
    };
    speaker.timers[0] = [&game, &w](eng::Entity& self) {
        speak(game, self);
        w.set_timer(self, 1, replay_after);
    };
    speaker.timers[1] = [&game, &w](eng::Entity& self) {
        w.change_kind(self, game.kind("O_play_sound_2"), true);
        // A check pressed in the last 3 frames must not hand its pending bounce to the next
        // button, where it would restart the screen without a press.
        w.for_each(game.kind("O_letters_check"), [&](eng::Entity& check) {
            for (int t = 0; t < eng::timer_count; ++t) w.set_timer(check, t, 0);
        });
        switch_all(game, "O_letters_check", "O_next", true);
    };

    eng::Kind& replay = game.define("O_play_sound_2", "S_play_sound_animation");
    replay.create = [&game](eng::Entity& self) {
        self.scale(0.8);
        self.angle = 0;
        rest_speaker(game, self);
    };
    replay.release = [&game, &w](eng::Entity& self) {
        if (game.g.abletosay != 1) return;
        game.g.abletosay = 0;
        self.angle = 0;
        self.scale(0.6);
        w.set_timer(self, 0, 3);
        speak(game, self);
        w.set_timer(self, 1, replay_after);
    };
    replay.timers[0] = [](eng::Entity& self) { self.scale(0.8); };
    replay.timers[1] = [&game](eng::Entity& self) {
        rest_speaker(game, self);
        game.g.abletosay = 1;
    };
}

void install_wrong_answer(app::Game& game) {
    eng::World& w = game.world;
    game.define("O_wrong_meme_fake", "S_wrong_meme_fake");
    eng::Kind& wrong = game.define("O_wrong_meme_real", "S_wrong_meme_real");
    wrong.create = [&game, &w](eng::Entity& self) {
        game.play("sound_wrong", 1);
        w.set_timer(self, 0, wrong_frames);
        if (game.g.helpz >= 1) {
            w.create(game.kind("O_one_fall_down"), layout::minus_one_x, layout::minus_one_y,
                     layout::depth_hud);
            game.g.helpz -= 1;
            return;
        }
        game_over(game);
    };
    wrong.timers[0] = [&game, &w](eng::Entity& self) {
        w.change_kind(self, game.kind("O_wrong_meme_fake"), false);
    };
    w.screen(game.screen("room_game"))
        .place(game.kind("O_wrong_meme_fake"), layout::centre_x, layout::wrong_y, 1,
               layout::depth_wrong);
}

}  // namespace

void install_check(app::Game& game) {
    install_check_button(game);
    install_right_answer(game);
    install_wrong_answer(game);
}

}  // namespace wordgame
