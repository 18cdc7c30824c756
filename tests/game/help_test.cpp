// The help and the game-over reveal: a gold letter for a point, or for free after game over.
#include <gtest/gtest.h>

#include "tests/game/play.h"

namespace {

using test::Play;

int count_of(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

TEST(Help, AHelpWipesTheRowAndSendsTheNextLetterSevenFramesLater) {
    Play p(test::word_horse);
    p.type("hoxx");
    p.settle(20);
    p.press("O_help");
    const std::int64_t h = p.rig.frame();
    auto& g = p.rig.g();
    EXPECT_EQ(g.helpz, 9);
    EXPECT_EQ(g.helped, 1);
    EXPECT_EQ(g.thisisletternumber, 1);
    EXPECT_EQ(g.dor, 2);
    EXPECT_EQ(g.abletohelp, 0);
    EXPECT_EQ(g.abletopress, 0);
    EXPECT_EQ(p.rig.one("O_help").picture, p.rig.context().pic("S_help_animation"));
    EXPECT_TRUE(p.has("O_orange_dot"));
    EXPECT_TRUE(p.has("O_one_fall_down"));
    p.rig.run_to(h + 6);
    EXPECT_FALSE(p.has("O_gold_letter_all"));
    p.rig.run(1);
    EXPECT_TRUE(p.has("O_gold_letter_all"));
    EXPECT_EQ(g.answer[1], cat::letter_code('H'));
    EXPECT_EQ(p.rig.sounds_played().back(), "sound_lamp");
    EXPECT_EQ(g.abletohelp, 1);
    p.rig.run_to(h + 13);
    EXPECT_EQ(g.abletopress, 0);
    p.rig.run(1);
    EXPECT_EQ(g.abletopress, 1);
    p.settle(40);
    EXPECT_EQ(p.row(), "h");
    EXPECT_EQ(p.rig.one("O_help").picture, p.rig.context().pic("S_help"));
    // The player types the rest after the revealed letter.
    p.type("orse");
    p.settle(20);
    EXPECT_EQ(p.row(), "hORSE");
    EXPECT_TRUE(p.has("O_letters_check"));
}

TEST(Help, AFullRowTurnsTheCheckBackIntoTheSign) {
    Play p(test::word_big);
    p.type("bxg");
    p.settle(20);
    ASSERT_TRUE(p.has("O_letters_check"));
    p.press("O_help");
    EXPECT_TRUE(p.has("O_letters_number"));
    p.settle(40);
    EXPECT_EQ(p.row(), "b");
}

TEST(Help, WithNoTypedTileNoWipingDotIsSent) {
    Play p(test::word_horse);
    p.press("O_help");
    EXPECT_FALSE(p.has("O_orange_dot"));
    p.settle(60);
    EXPECT_EQ(p.rig.one("O_gold_letter_all").x, wordgame::layout::first_tile_x(5));
}

TEST(Help, PressesWithinSevenFramesDoNothingAndNoPointsPlaysLocked) {
    Play p(test::word_horse, 2);
    p.press("O_help");
    const auto sounds = p.rig.sounds_played().size();
    p.rig.run(2);
    p.press("O_help");
    EXPECT_EQ(p.rig.g().helped, 1);
    EXPECT_EQ(p.rig.sounds_played().size(), sounds);
    p.settle(20);
    p.press("O_help");
    EXPECT_EQ(p.rig.g().helped, 2);
    EXPECT_EQ(p.rig.g().helpz, 0);
    p.settle(20);
    p.press("O_help");
    EXPECT_EQ(p.rig.sounds_played().back(), "sound_locked");
    EXPECT_EQ(p.rig.g().helped, 2);
}

// The check button comes with the last revealed letter, so a check never reads an answer
// the row does not show yet.
TEST(Help, TheHelpThatRevealsTheLastLetterOffersTheCheckWithItsTile) {
    Play p(test::word_big);
    p.type("bi");
    p.settle(20);
    p.press("O_help");
    p.settle(20);
    p.press("O_help");
    p.settle(20);
    p.press("O_help");  // reveals G, the last letter
    const std::int64_t h = p.rig.frame();
    EXPECT_EQ(p.rig.g().helped, 3);
    EXPECT_FALSE(p.has("O_letters_check"));
    p.check();  // nothing to press yet
    EXPECT_FALSE(p.has("O_wrong_meme_real"));
    p.rig.run_to(h + 7);
    EXPECT_TRUE(p.has("O_letters_check"));
    EXPECT_EQ(p.rig.g().answer[3], cat::letter_code('G'));
    // Keys and help stay locked; the eraser only clicks.
    p.settle(20);
    EXPECT_EQ(p.rig.g().abletopress, 0);
    EXPECT_EQ(p.rig.g().abletohelp, 0);
    p.press("O_Eraser_0");
    EXPECT_EQ(p.rig.sounds_played().back(), "sound_click");
    p.check();
    EXPECT_TRUE(p.has("O_play_sound"));
}

// A key's 7-frame unlock that falls inside a help's lock leaves the keys closed.
TEST(Help, APendingKeyUnlockDoesNotReopenTheKeysInsideAHelp) {
    Play p(test::word_horse);
    p.key('h');
    const std::int64_t k = p.rig.frame();
    p.rig.run(1);
    p.press("O_help");  // k + 2
    p.rig.run_to(k + 7);
    EXPECT_EQ(p.rig.g().abletopress, 0);
    p.key('o');  // would land ahead of the gold tile and store after it
    EXPECT_EQ(p.rig.count("O_Final_letter_all"), 0);
    p.rig.run_to(k + 2 + 14);
    EXPECT_EQ(p.rig.g().abletopress, 1);
    p.type("orse");
    p.settle(20);
    EXPECT_EQ(p.row(), "hORSE");
    EXPECT_EQ(p.answers(), "HORSE");
}

// A second help before the first has reopened the keys: the first help's reopening, due
// inside the second one's lock, leaves the keys closed until the second reopens them.
TEST(Help, ASecondHelpKeepsTheKeysClosedForItsOwnFourteenFrames) {
    Play p(test::word_horse);
    p.press("O_help");
    const std::int64_t first = p.rig.frame();
    p.rig.run_to(first + 9);
    p.press("O_help");  // first + 10: the first help's reopening is due at first + 14
    p.rig.run_to(first + 14);
    EXPECT_EQ(p.rig.g().abletopress, 0);
    p.key('r');
    EXPECT_EQ(p.rig.count("O_Final_letter_all"), 0);
    p.rig.run_to(first + 10 + 14);
    EXPECT_EQ(p.rig.g().abletopress, 1);
    p.type("rse");
    p.settle(40);
    EXPECT_EQ(p.row(), "hoRSE");
    EXPECT_EQ(p.answers(), "HORSE");
}

// A help accepted while an eraser dot still flies: the dot takes nothing more off the count.
TEST(Help, AHelpStopsAWorkingEraserDot) {
    Play p(test::word_dictionary);
    p.type("di");
    p.settle(20);
    p.press("O_Eraser_0");
    p.press("O_help");  // the eraser dot has not reached a tile yet
    p.settle(60);
    auto& g = p.rig.g();
    EXPECT_EQ(g.helped, 1);
    EXPECT_EQ(g.thisisletternumber, 1);
    EXPECT_EQ(g.dor, 2);
    EXPECT_EQ(p.row(), "d");
    EXPECT_EQ(g.abletopress, 1);
    p.type("ictionary");
    p.settle(30);
    EXPECT_EQ(p.row(), "dICTIONARY");
    p.check();
    EXPECT_TRUE(p.has("O_play_sound"));
}

// After game over each release on the panel reveals the next letter for free.
TEST(Reveal, ReleasesRevealTheWordAndTheLastOneSpeaksIt) {
    Play p(test::word_big, 0);
    p.type("bxx");
    p.settle(20);
    p.check();
    ASSERT_EQ(p.rig.g().gameover, 1);
    p.press("O_gameover_real");  // presses do nothing
    EXPECT_EQ(p.rig.g().helped, 0);
    p.release("O_gameover_real");
    EXPECT_EQ(p.rig.g().helped, 1);
    EXPECT_EQ(p.rig.one("O_orange_dot").speed, 25);
    EXPECT_FALSE(p.has("O_one_fall_down"));
    p.rig.run(2);
    p.release("O_gameover_real");  // within 7 frames
    EXPECT_EQ(p.rig.g().helped, 1);
    p.settle(20);
    EXPECT_EQ(p.row(), "b");  // the typed tiles are gone
    p.release("O_gameover_real");
    p.settle(20);
    p.release("O_gameover_real");  // the last letter
    const std::int64_t last = p.rig.frame();
    EXPECT_TRUE(p.has("O_play_sound"));
    EXPECT_TRUE(p.has("O_help_fake"));
    EXPECT_EQ(p.rig.g().helpz, 0);
    EXPECT_EQ(p.rig.sounds_played().back(), "sound_correct");
    p.rig.run_to(last + 25);
    EXPECT_EQ(p.rig.sounds_played().back(), "sound6");
    p.rig.run_to(last + 57);
    EXPECT_TRUE(p.has("O_play_sound_2"));
    EXPECT_FALSE(p.has("O_next"));
    p.settle(30);
    EXPECT_EQ(p.row(), "big");
    const auto sounds = p.rig.sounds_played();
    EXPECT_EQ(count_of(sounds, "sound_lamp"), 2);  // the last letter comes without it
    p.release("O_gameover_real");
    EXPECT_EQ(p.rig.g().helped, 3);
}

}  // namespace
