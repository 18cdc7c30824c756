// Leaving a game: the high-score insertion and the two ways out.
#include <gtest/gtest.h>

#include "game/operations.h"
#include "tests/game/play.h"

namespace {

using test::Play;

// Index 0 to 2 in before and after stands for highscore[1] to highscore[3]; written says whether a
// file event is expected, and an unwanted one fails the test as much as a missing one.
struct InsertCase {
    double before[3];
    double level;
    double after[3];
    bool written;
};

class Insertion : public ::testing::TestWithParam<InsertCase> {};

TEST_P(Insertion, KeepsTheTopThreeInOrderAndWritesOnChange) {
    const InsertCase c = GetParam();
    test::Rig r;
    for (int i = 0; i < 3; ++i) r.g().highscore[i + 1] = c.before[i];
    wordgame::enter_highscore(r.context(), c.level);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.g().highscore[i + 1], c.after[i]) << i;
    auto files = r.events("file");
    ASSERT_EQ(files.size(), c.written ? 1u : 0u);
    if (c.written) {
        EXPECT_EQ(files[0].data["name"], "ozu.ini");
        EXPECT_EQ(files[0].data["values"]["highscore1"], c.after[0]);
        EXPECT_EQ(files[0].data["values"]["highscore2"], c.after[1]);
        EXPECT_EQ(files[0].data["values"]["highscore3"], c.after[2]);
        EXPECT_EQ(r.memory().values["ozu.ini/ozu/highscore3"], c.after[2]);
    }
}

// A level equal to the first or second place goes in and pushes the lower ones down: 5 into 5, 3,
// 2 gives 5, 5, 3. Equal to the third place alone it is not written, as with 2 into 5, 3, 2.
// Another 4 on three 4s is written although the values stay the same. Level 1 stays out even of an
// empty list.
INSTANTIATE_TEST_SUITE_P(Table, Insertion,
                         ::testing::Values(InsertCase{{5, 3, 2}, 6, {6, 5, 3}, true},
                                           InsertCase{{5, 3, 2}, 5, {5, 5, 3}, true},
                                           InsertCase{{5, 3, 2}, 4, {5, 4, 3}, true},
                                           InsertCase{{5, 3, 2}, 3, {5, 3, 3}, true},
                                           InsertCase{{5, 3, 2}, 2, {5, 3, 2}, false},
                                           InsertCase{{5, 3, 0}, 2, {5, 3, 2}, true},
                                           InsertCase{{4, 4, 4}, 4, {4, 4, 4}, true},
                                           InsertCase{{0, 0, 0}, 2, {2, 0, 0}, true},
                                           InsertCase{{0, 0, 0}, 1, {0, 0, 0}, false}));

TEST(Leaving, TheBackButtonEntersTheLevelAndGoesToTheMenu) {
    Play p(test::word_horse);
    p.rig.g().levelz = 4;
    p.press("O_back_before_gameover");
    const std::int64_t pressed = p.rig.frame();
    EXPECT_DOUBLE_EQ(p.rig.one("O_back_before_gameover").xscale, 0.8);
    p.rig.run(3);
    EXPECT_DOUBLE_EQ(p.rig.one("O_back_before_gameover").xscale, 1);
    // run_to counts from the press, so after the 3 frames already run this adds 3 more.
    p.rig.run_to(pressed + 6);
    EXPECT_EQ(p.rig.screens_started().back(), "room_mm");
    EXPECT_EQ(p.rig.g().highscore[1], 4);
    EXPECT_EQ(p.rig.g().helpz, 10);  // the menu prepared a fresh game
}

TEST(Leaving, NewGameAfterGameOverStartsWithSixPoints) {
    // With no points left, the first wrong check ends the game; horsa differs from horse in the
    // last letter only.
    Play p(test::word_horse, 0);
    p.rig.g().levelz = 3;
    p.type("horsa");
    p.settle(20);
    p.check();
    ASSERT_EQ(p.rig.g().gameover, 1);
    p.press("O_newgame_lose");
    EXPECT_DOUBLE_EQ(p.rig.one("O_newgame_lose").xscale, 0.9);
    // room_game is already in the list of screens, so only the count tells a restart from the
    // screen that was there before.
    const int games = static_cast<int>(p.rig.screens_started().size());
    p.rig.run(6);
    auto& g = p.rig.g();
    EXPECT_EQ(static_cast<int>(p.rig.screens_started().size()), games + 1);
    EXPECT_EQ(p.rig.screens_started().back(), "room_game");
    EXPECT_EQ(g.helpz, 6);
    EXPECT_EQ(g.levelz, 1);
    EXPECT_EQ(g.gameover, 0);
    // The 3 is the level held before the restart set levelz back to 1, so it must be entered
    // before that reset.
    EXPECT_EQ(g.highscore[1], 3);
    EXPECT_EQ(p.rig.count("O_L_A"), 1);
    EXPECT_TRUE(p.has("O_back_before_gameover"));
    EXPECT_TRUE(p.has("O_gameover_fake"));
    EXPECT_FALSE(p.has("O_newgame_lose"));
}

TEST(Leaving, AFailedWriteKeepsTheListAndTriesAgainAtTheNextChange) {
    Play p(test::word_horse);
    p.rig.memory().fail_writes = true;
    wordgame::enter_highscore(p.rig.context(), 3);
    EXPECT_EQ(p.rig.g().highscore[1], 3);
    EXPECT_EQ(p.rig.events("file").back().data["ok"], false);
    p.rig.memory().fail_writes = false;
    // A write carries the whole list, so the save caused by the 2 also stores the 3 that failed
    // before.
    wordgame::enter_highscore(p.rig.context(), 2);
    EXPECT_EQ(p.rig.memory().values["ozu.ini/ozu/highscore1"], 3);
    EXPECT_EQ(p.rig.memory().values["ozu.ini/ozu/highscore2"], 2);
}

}  // namespace
