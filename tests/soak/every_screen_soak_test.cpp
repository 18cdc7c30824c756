// A seeded monkey wanders every screen (menu, dictionary, high scores and the game) pressing
// its buttons and anywhere else; after every frame every rule of the record, the row and the
// dictionary must hold.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>

#include "catalogue/word_rules.h"
#include "tests/soak/invariants.h"

namespace {

// Plays with seeded random taps chosen to suit the screen that is showing, steps one frame, then
// asks broken_invariants for any rule that no longer holds. On average a tap is queued in one
// frame out of four; the others just let timers and movement run. The first frame with a broken
// rule ends the run and prints the recent trace, and the fixed seeds let the same run be repeated.
TEST(Soak, EveryScreenKeepsItsRulesUnderRandomPlay) {
    test::Rig r({.seed = 5150});
    std::mt19937 monkey(77);
    // Plain remainders keep the choices the same with any standard library, which the library's
    // distributions do not promise.
    auto chance = [&](int percent) { return static_cast<int>(monkey() % 100) < percent; };
    auto any = [&](int n) { return static_cast<int>(monkey() % static_cast<unsigned>(n)); };
    auto pick = [&](std::initializer_list<const char*> kinds) {
        return std::string(*(kinds.begin() + any(static_cast<int>(kinds.size()))));
    };
    std::map<std::string, int> visits;
    const long frames = test::soak_frames();
    for (long f = 0; f < frames; ++f) {
        const std::string screen = r.screen();
        if (chance(25)) {
            if (chance(15)) {
                r.tap(any(720), any(1280));  // anywhere at all
            } else if (screen == "room_mm") {
                // O_newgame stands twice among six names, so it is picked about a third of the
                // time.
                r.tap_kind(pick({"O_newgame", "O_newgame", "O_qamoos", "O_highscores", "O_ouirapps",
                                 "O_myad_click"}));
            } else if (screen == "room_highscores") {
                r.tap_kind("O_3awda");
            } else if (screen == "room_qamoos") {
                if (chance(4))
                    r.tap_kind("O_3awda");
                else if (chance(50))
                    r.tap_kind(
                        pick({"O_back_qamoos", "O_next_qamoos", "O_down_qamoos", "O_up_qamoos"}));
                else
                    r.tap_kind("O_play_soundzz_" + std::to_string(any(10)));
            } else if (screen == "room_game") {
                // right is indexed by dor, so the range check must come before the lookup; outside
                // 1..kam7rf there is no current letter to type.
                auto& g = r.g();
                if (chance(2))
                    r.tap_kind(pick({"O_back_before_gameover", "O_back_after_gameover"}));
                else if (chance(50) && g.dor >= 1 && g.dor <= g.kam7rf)
                    r.tap_kind(std::string("O_L_") +
                               cat::letter(static_cast<int>(g.right[static_cast<int>(g.dor)])));
                else
                    r.tap_kind(
                        pick({"O_L_E", "O_L_T", "O_letters_check", "O_Eraser_0", "O_help", "O_next",
                              "O_play_sound_2", "O_gameover_real", "O_newgame_lose"}));
            }
        }
        r.run(1);
        ++visits[r.screen()];
        auto broken = test::broken_invariants(r);
        ASSERT_TRUE(broken.empty())
            << "frame " << r.frame() << " on " << r.screen() << ": " << broken.front() << "\n"
            << test::recent_trace(r, 40);
    }
    // A short run may not reach every screen often enough, so the visit counts are checked only
    // from 100000 frames up.
    if (frames >= 100000) {
        for (const char* s : {"room_mm", "room_qamoos", "room_highscores", "room_game"})
            EXPECT_GT(visits[s], 1000) << s;
    }
    std::printf("soak: %ld frames:", frames);
    for (const auto& [s, n] : visits) std::printf(" %s %d", s.c_str(), n);
    std::printf("\n");
}

}  // namespace
