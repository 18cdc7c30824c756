// A seeded monkey plays the word game for a long time, pressing and releasing all over the
// screen, half the time typing the right letter, sometimes with a second thumb on a control
// in the same frame; after every frame every rule must hold.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "catalogue/word_rules.h"
#include "game/layout.h"
#include "tests/soak/invariants.h"

namespace {

TEST(Soak, TheGameKeepsItsRulesUnderRandomPlay) {
    test::Rig r({.seed = 99});
    std::mt19937 monkey(4242);
    auto chance = [&](int percent) { return static_cast<int>(monkey() % 100) < percent; };
    auto any = [&](int n) { return static_cast<int>(monkey() % static_cast<unsigned>(n)); };
    const long frames = test::soak_frames();
    int games = 0, game_overs = 0, right_answers = 0;
    bool was_over = false;
    for (long f = 0; f < frames; ++f) {
        const std::string screen = r.screen();
        if (chance(30)) {
            if (screen == "room_mm") {
                r.tap_kind("O_newgame");
            } else if (screen == "room_qamoos" || screen == "room_highscores") {
                r.tap_kind("O_3awda");
            } else if (screen == "room_game") {
                auto& g = r.g();
                // Now and then a second thumb lands in the same frame, before or after.
                const char* controls[] = {"O_help", "O_Eraser_0", "O_gameover_real"};
                const char* thumb = chance(12) ? controls[any(3)] : nullptr;
                const bool thumb_first = chance(50);
                if (thumb && thumb_first) r.tap_kind(thumb);
                if (chance(55) && g.dor >= 1 && g.dor <= g.kam7rf) {
                    int code = static_cast<int>(g.right[static_cast<int>(g.dor)]);
                    r.tap_kind(std::string("O_L_") + cat::letter(code));
                } else if (chance(80)) {
                    r.tap_kind(std::string("O_L_") + cat::letter(1 + any(26)));
                } else {
                    // Anywhere at all, the back button included now and then.
                    r.tap(any(720), any(1280));
                }
                if (thumb && !thumb_first) r.tap_kind(thumb);
            }
        }
        r.run(1);
        auto broken = test::broken_invariants(r);
        ASSERT_TRUE(broken.empty()) << "frame " << r.frame() << ": " << broken.front() << "\n"
                                    << test::recent_trace(r, 40);
        if (screen == "room_game") {
            bool over = r.g().gameover == 1;
            if (over && !was_over) ++game_overs;
            was_over = over;
        }
        if (!r.all("O_play_sound").empty() &&
            r.world().timer_left(*r.all("O_play_sound")[0], 0) == 24)
            ++right_answers;
    }
    for (const auto& s : r.screens_started()) games += s == "room_game";
    // The run reached the paths it is meant to cover.
    if (frames >= 100000) {
        EXPECT_GT(games, 20);
        EXPECT_GE(game_overs, 1);
        EXPECT_GE(right_answers, 5);
    }
    std::printf("soak: %ld frames, %d game screens, %d game overs, %d right answers\n", frames,
                games, game_overs, right_answers);
}

}  // namespace
