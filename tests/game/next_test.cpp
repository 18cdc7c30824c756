// The next button: one level and one new word per solved word, and the restart.
#include <gtest/gtest.h>

#include "tests/game/play.h"

namespace {

using test::Play;

// Solves the current word and runs until the next button stands.
void solve(Play& p) {
    p.type_word();
    p.settle(20);
    p.check();
    p.rig.run(57);
    ASSERT_TRUE(p.has("O_next"));
}

int restarts(test::Rig& r) {
    int n = 0;
    for (const auto& s : r.screens_started()) n += s == "room_game";
    return n;
}

TEST(Next, APressRaisesTheLevelDrawsAWordAndRestartsSixFramesLater) {
    Play p(test::word_horse, 5);
    solve(p);
    const int before = restarts(p.rig);
    p.press("O_next");
    const std::int64_t pressed = p.rig.frame();
    auto& g = p.rig.g();
    EXPECT_EQ(g.levelz, 2);  // shown at once
    EXPECT_EQ(g.kam7rf, cat::catalogue().entry(g.word)->letter_count);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(g.answer[i], 0);
    EXPECT_DOUBLE_EQ(p.rig.one("O_next").xscale, 0.6);
    EXPECT_EQ(p.rig.sounds_played().back(), "sound_click2");
    // The solved word's picture and tiles stay until the restart.
    EXPECT_EQ(p.rig.one("O_ARABIC_WORD").frame, 0);
    p.rig.run(3);
    EXPECT_DOUBLE_EQ(p.rig.one("O_next").xscale, 0.8);
    p.rig.run_to(pressed + 5);
    EXPECT_EQ(restarts(p.rig), before);
    p.rig.run(1);
    EXPECT_EQ(restarts(p.rig), before + 1);
    EXPECT_EQ(g.helpz, 7);  // the two points of the right answer carry over
    EXPECT_EQ(g.helped, 0);
    EXPECT_EQ(g.dor, 1);
    EXPECT_TRUE(p.has("O_help"));
    EXPECT_EQ(p.rig.one("O_ARABIC_WORD").frame, cat::picture_frame(static_cast<int>(g.word)));
}

// One solved word gives one level, however often the button is pressed before the restart.
TEST(Next, PressesAfterTheFirstAreIgnored) {
    Play p(test::word_horse);
    solve(p);
    p.press("O_next");
    const double word = p.rig.g().word;
    const std::int64_t pressed = p.rig.frame();
    p.rig.run(1);
    p.press("O_next");
    p.rig.run(1);
    p.press("O_next");
    EXPECT_EQ(p.rig.g().levelz, 2);
    EXPECT_EQ(p.rig.g().word, word);
    const int before = restarts(p.rig);
    p.rig.run_to(pressed + 6);
    EXPECT_EQ(restarts(p.rig), before + 1);  // not postponed by the later presses
}

// A check pressed in the last 3 frames before the switch leaves no timer for the next button.
TEST(Next, ALateCheckDoesNotRestartTheScreenWithoutAPress) {
    Play p(test::word_horse);
    p.type_word();
    p.settle(20);
    p.check();
    const std::int64_t checked = p.rig.frame();
    p.rig.run_to(checked + 55);
    p.check();  // frame checked + 56: its bounce would fire at + 59, after the switch at + 57
    p.rig.run(30);
    EXPECT_TRUE(p.has("O_next"));
    EXPECT_EQ(restarts(p.rig), 1);
    EXPECT_EQ(p.rig.g().levelz, 1);
}

}  // namespace
