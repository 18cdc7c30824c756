// The eraser: the last typed tile goes, gold tiles stay, and the keys reopen only once the
// dot has taken its tile.
#include <gtest/gtest.h>

#include "tests/game/play.h"

namespace {

using test::Play;

TEST(Eraser, AFullRowLosesItsLastTypedTileAndTheCheck) {
    Play p(test::word_horse);
    p.type_word();
    p.settle(20);
    p.press("O_Eraser_0");
    auto& g = p.rig.g();
    EXPECT_TRUE(p.has("O_letters_number"));
    EXPECT_FALSE(p.has("O_letters_check"));
    EXPECT_EQ(p.rig.one("O_letters_number").frame, 2);
    EXPECT_DOUBLE_EQ(p.rig.one("O_Eraser_0").xscale, 0.5);
    EXPECT_EQ(p.rig.sounds_played().back(), "sound_eraser");
    // The dot is on its way: the keys wait for it.
    EXPECT_EQ(g.abletopress, 0);
    EXPECT_EQ(g.thisisletternumber, 5);
    p.settle(10);
    EXPECT_EQ(p.row(), "HORS");
    EXPECT_EQ(g.thisisletternumber, 4);
    EXPECT_EQ(g.dor, 5);
    EXPECT_EQ(g.abletopress, 1);
    EXPECT_EQ(g.answer[5], cat::letter_code('E'));  // kept until the position is typed again
    EXPECT_DOUBLE_EQ(p.rig.one("O_Eraser_0").xscale, 0.6);
    EXPECT_FALSE(p.rig.world().particles().empty());  // the white burst
}

TEST(Eraser, ASecondPressWhileTheDotExistsDoesNothing) {
    Play p(test::word_horse);
    p.type("hor");
    p.settle(20);
    p.press("O_Eraser_0");
    const auto sounds = p.rig.sounds_played().size();
    p.rig.run(2);
    p.press("O_Eraser_0");
    EXPECT_EQ(p.rig.sounds_played().size(), sounds);
    EXPECT_EQ(p.rig.count("O_red_dot"), 1);
    p.settle(40);  // the dot has faded
    EXPECT_EQ(p.row(), "HO");
    p.press("O_Eraser_0");
    p.settle(20);
    EXPECT_EQ(p.row(), "H");
}

TEST(Eraser, NothingToEraseOnlyClicks) {
    Play p(test::word_horse);
    p.press("O_Eraser_0");
    EXPECT_EQ(p.rig.sounds_played().back(), "sound_click");
    EXPECT_EQ(p.rig.events("sound").back().data["priority"], 0);
    EXPECT_EQ(p.rig.count("O_red_dot"), 0);
    EXPECT_DOUBLE_EQ(p.rig.one("O_Eraser_0").xscale, 0.5);
}

TEST(Eraser, ARowOfRevealedLettersOnlySendsADotThatRemovesNothing) {
    Play p(test::word_horse);
    p.press("O_help");
    p.settle(30);
    EXPECT_EQ(p.row(), "h");
    p.press("O_Eraser_0");
    EXPECT_EQ(p.rig.sounds_played().back(), "sound_eraser");
    // The dot has nothing to take: the keys do not wait for it.
    EXPECT_EQ(p.rig.g().abletopress, 1);
    p.key('o');
    p.settle(60);
    EXPECT_EQ(p.row(), "hO");
    EXPECT_EQ(p.answers().substr(0, 2), "HO");
    EXPECT_EQ(p.rig.g().thisisletternumber, 2);
    EXPECT_EQ(p.rig.g().dor, 3);
}

TEST(Eraser, ATileStillSlidingIsTheOneRemoved) {
    Play p(test::word_dictionary);
    p.type("dic");
    p.rig.run(1);
    p.press("O_Eraser_0");
    p.settle(40);
    EXPECT_EQ(p.row(), "DI");
}

// The keys wait for the dot: a key pressed before it arrives cannot leave its letter one
// position after the tile it lands beside.
TEST(Eraser, KeysPressedWhileTheDotFliesAreIgnored) {
    Play p(test::word_dictionary);
    p.type("d");
    p.settle(20);  // one tile, far to the left: the dot needs many frames to reach it
    p.press("O_Eraser_0");
    p.key('x');
    EXPECT_EQ(p.rig.count("O_Final_letter_all"), 1);
    p.settle(40);
    EXPECT_EQ(p.row(), "");
    p.key('d');
    p.settle(40);
    EXPECT_EQ(p.row(), "D");
    EXPECT_EQ(p.answers().substr(0, 1), "D");
    EXPECT_EQ(p.rig.g().dor, 2);
}

// Pressed right after a key, the dot reaches the newest tile and the one before it in the
// same frame; it takes back the newest.
TEST(Eraser, RightAfterAKeyItTakesBackThatKeysTile) {
    Play p(test::word_horse);
    p.type("hox");
    p.press("O_Eraser_0");
    p.settle(40);
    EXPECT_EQ(p.row(), "HO");
    EXPECT_EQ(p.answers().substr(0, 2), "HO");
    EXPECT_EQ(p.rig.g().dor, 3);
    p.type("rse");
    p.settle(40);
    EXPECT_EQ(p.row(), "HORSE");
    EXPECT_EQ(p.answers(), "HORSE");
}

TEST(Eraser, AfterGameOverItStillRemovesTypedTiles) {
    Play p(test::word_horse, 0);
    p.type("horsa");
    p.settle(20);
    p.check();
    ASSERT_EQ(p.rig.g().gameover, 1);
    p.press("O_Eraser_0");
    p.settle(20);
    EXPECT_EQ(p.row(), "HORS");
}

}  // namespace
