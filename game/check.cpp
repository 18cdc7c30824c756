// The check button and the two outcomes: a right row turns the eraser into the pronunciation
// button (points, the word spoken, then replay and next); a wrong row shows the wrong-answer
// picture, takes a help point or ends the game.
#include "context/context.h"
#include "game/clusters.h"
#include "game/layout.h"
#include "game/operations.h"

namespace wordgame {

namespace {

// Counts of frames handed to set_timer. From a right check, the word is spoken after 25 frames and
// the replay button and O_next come 32 later, 57 in all.
constexpr int speak_after = 25, replay_after = 32, wrong_frames = 26;

// With no sound set the button still animates, and the timers that move the sequence on never wait
// for the audio.
void speak(ctx::Context& ctx, eng::Entity& button) {
    ctx.world.set_picture(button, ctx.pic("S_play_sound_animation"), 0, 0.9);
    if (ctx.g.playthissound) ctx.s.audio.play(*ctx.g.playthissound, 10, false);
}

// An animation speed of 0 holds the picture on its first frame until speak starts it again.
void rest_speaker(ctx::Context& ctx, eng::Entity& button) {
    ctx.world.set_picture(button, ctx.pic("S_play_sound_animation"), 0, 0);
}

// Compares places 1 to k and stops at the first mismatch, so one wrong letter in a row of four is
// enough. Points are not touched here: the create handlers of O_play_sound and O_wrong_meme_real
// change them.
void check_row(ctx::Context& ctx) {
    const int k = static_cast<int>(ctx.g.kam7rf);
    // A length outside 3 to 10 gives neither outcome.
    if (k < 3 || k > 10) return;
    for (int i = 1; i <= k; ++i) {
        if (ctx.g.answer[i] != ctx.g.right[i]) {
            switch_all(ctx, "O_wrong_meme_fake", "O_wrong_meme_real", true);
            return;
        }
    }
    switch_all(ctx, "O_Eraser_0", "O_play_sound", true);
}

// Reached from the wrong picture's create handler when no help point is left. Setting gameover
// also stops O_play_sound from adding points.
void game_over(ctx::Context& ctx) {
    eng::World& w = ctx.world;
    ctx.g.gameover = 1;
    w.create(ctx.kind("O_newgame_lose"), layout::newgame_lose_x, layout::newgame_lose_y,
             layout::depth_controls);
    switch_all(ctx, "O_letters_check", "O_letters_number", true);
    // The press that ended the game shrank the button; the sign it becomes stands full size.
    w.for_each(ctx.kind("O_letters_number"), [](eng::Entity& sign) { sign.scale(1); });
    switch_all(ctx, "O_gameover_fake", "O_gameover_real", false);
    // Each letter code has its own key kind, so the kinds are walked one by one.
    for (int code = 1; code <= 26; ++code)
        w.for_each(ctx.kind(key_kind(code)), [&](eng::Entity& key) { w.destroy(key); });
    switch_all(ctx, "O_back_before_gameover", "O_back_after_gameover", false);
}

void install_check_button(ctx::Context& ctx) {
    eng::World& w = ctx.world;
    eng::Kind& check = ctx.define("O_letters_check", "S_letters_check");
    check.press = [&ctx, &w](eng::Entity& self) {
        self.scale(0.8);
        w.set_timer(self, 0, 3);
        ctx.play("sound_click", 0);
        // Runs after the shrink because it may end the game and turn this same entity into
        // O_letters_number at full size; shrinking afterwards would undo that.
        check_row(ctx);
    };
    check.timers[0] = [](eng::Entity& self) { self.scale(1); };
}

void install_right_answer(ctx::Context& ctx) {
    eng::World& w = ctx.world;
    eng::Kind& speaker = ctx.define("O_play_sound", "S_play_sound_animation");
    speaker.create = [&ctx, &w](eng::Entity& self) {
        self.scale(0.8);
        self.angle = 0;
        rest_speaker(ctx, self);
        switch_all(ctx, "O_help", "O_help_fake", true);
        ctx.play("sound_correct", 1);
        if (ctx.g.gameover == 0) ctx.g.helpz += 2;
        w.set_timer(self, 0, speak_after);
    };
    speaker.timers[0] = [&ctx, &w](eng::Entity& self) {
        speak(ctx, self);
        w.set_timer(self, 1, replay_after);
    };
    // The button becomes its own replay version here.
    speaker.timers[1] = [&ctx, &w](eng::Entity& self) {
        w.change_kind(self, ctx.kind("O_play_sound_2"), true);
        // A check pressed in the last 3 frames must not hand its pending bounce to the next
        // button, where it would restart the screen without a press.
        w.for_each(ctx.kind("O_letters_check"), [&](eng::Entity& check) {
            for (int t = 0; t < eng::timer_count; ++t) w.set_timer(check, t, 0);
        });
        // The timers are cleared before this switch, while the buttons can still be found under
        // their old kind.
        switch_all(ctx, "O_letters_check", "O_next", true);
    };

    eng::Kind& replay = ctx.define("O_play_sound_2", "S_play_sound_animation");
    replay.create = [&ctx](eng::Entity& self) {
        self.scale(0.8);
        self.angle = 0;
        rest_speaker(ctx, self);
    };
    // abletosay must be 1 for a release to count. It stays 0 until timer 1 fires 32 frames later,
    // so repeated releases cannot overlap the word.
    replay.release = [&ctx, &w](eng::Entity& self) {
        if (ctx.g.abletosay != 1) return;
        ctx.g.abletosay = 0;
        self.angle = 0;
        self.scale(0.6);
        w.set_timer(self, 0, 3);
        speak(ctx, self);
        w.set_timer(self, 1, replay_after);
    };
    // Returns to 0.8, this button's resting scale, not to 1.
    replay.timers[0] = [](eng::Entity& self) { self.scale(0.8); };
    replay.timers[1] = [&ctx](eng::Entity& self) {
        rest_speaker(ctx, self);
        ctx.g.abletosay = 1;
    };
}

void install_wrong_answer(ctx::Context& ctx) {
    eng::World& w = ctx.world;
    ctx.define("O_wrong_meme_fake", "S_wrong_meme_fake");
    eng::Kind& wrong = ctx.define("O_wrong_meme_real", "S_wrong_meme_real");
    wrong.create = [&ctx, &w](eng::Entity& self) {
        ctx.play("sound_wrong", 1);
        // Set before the branch, so the picture goes away whether a point is taken or the game
        // ends.
        w.set_timer(self, 0, wrong_frames);
        // With one point left, a wrong row takes it to 0 and play goes on; the next wrong row ends
        // the game.
        if (ctx.g.helpz >= 1) {
            w.create(ctx.kind("O_one_fall_down"), layout::minus_one_x, layout::minus_one_y,
                     layout::depth_hud);
            ctx.g.helpz -= 1;
            return;
        }
        game_over(ctx);
    };
    wrong.timers[0] = [&ctx, &w](eng::Entity& self) {
        // Back to the kind check_row switches from, so a later wrong row can show the picture
        // again.
        w.change_kind(self, ctx.kind("O_wrong_meme_fake"), false);
    };
    // Placed with the screen because check_row switches an existing entity and creates none.
    w.screen(ctx.screen("room_game"))
        .place(ctx.kind("O_wrong_meme_fake"), layout::centre_x, layout::wrong_y, 1,
               layout::depth_wrong);
}

}  // namespace

void install_check(ctx::Context& ctx) {
    install_check_button(ctx);
    install_right_answer(ctx);
    install_wrong_answer(ctx);
}

}  // namespace wordgame
