// What every arrival at the menu prepares and what every start of room_game builds.
#include <gtest/gtest.h>

#include "tests/game/play.h"
#include "tests/support/recording_canvas.h"

namespace {

using test::Play;
using test::Rig;

// The first arrival at the menu happens inside run_to, so the values are spoiled after it and a
// second arrival must restore them. A reset done once at launch would fail here.
TEST(GameStart, EveryMenuStartPreparesAFreshGame) {
    Rig r;
    r.run_to(172);
    ASSERT_EQ(r.screens_started().back(), "room_mm");
    auto& g = r.g();
    // Dirty the game state as a game would, then come back to the menu.
    g.helpz = 3;
    g.levelz = 7;
    g.gameover = 1;
    // One spoiled slot stands for the whole row; the loop below reads slots 1 to 10, as the array
    // is used from 1.
    g.answer[2] = 5;
    r.enter("room_highscores");
    r.enter("room_mm");
    EXPECT_EQ(g.helpz, 10);
    EXPECT_EQ(g.levelz, 1);
    EXPECT_EQ(g.gameover, 0);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(g.answer[i], 0) << i;
    // The word is read back from the game, not fixed here, so the length must match whichever word
    // this arrival left.
    EXPECT_EQ(g.kam7rf, cat::catalogue().entry(g.word)->letter_count);
}

// Play is built with the word and then started again with the same one, so what is checked comes
// from a repeated start, not from a new game's initial values.
TEST(GameStart, TheScreenStartResetsTheRowAndLoadsTheWord) {
    Play p(test::word_rabbit);
    auto& g = p.rig.g();
    g.dor = 4;  // left over from an earlier word: the start resets it
    p.start(test::word_rabbit);
    EXPECT_EQ(g.dor, 1);
    EXPECT_EQ(g.thisisletternumber, 0);
    EXPECT_EQ(g.helped, 0);
    EXPECT_EQ(g.abletopress, 1);
    EXPECT_EQ(g.abletohelp, 1);
    EXPECT_EQ(g.abletosay, 1);
    std::string rabbit = "RABBIT";
    // The row counts from 1 and the string from 0: right[1] holds the code of R, right[6] that of
    // T.
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(g.right[i], cat::letter_code(rabbit[i - 1]));
    EXPECT_EQ(p.rig.context().assets.sound_info(*g.playthissound).name, "sound10");
    EXPECT_EQ(p.rig.one("O_letters_number").frame, 3);  // six letters
}

class StopMarker : public ::testing::TestWithParam<int> {};

TEST_P(StopMarker, OnlyTheMarkerOfTheWordsLengthIsActive) {
    const int word = GetParam();
    Play p(word);
    const int n = cat::catalogue().entry(word)->letter_count;
    // Each length has a real and a fake marker, and exactly one of the two may exist. For a
    // six-letter word that is real_6 without fake_6, and the fake alone for the other seven
    // lengths.
    for (int len = 3; len <= 10; ++len) {
        std::string real = "O_Final_numbers_real_" + std::to_string(len);
        std::string fake = "O_Final_numbers_fake_" + std::to_string(len);
        EXPECT_EQ(p.rig.count(real), len == n ? 1 : 0) << real;
        EXPECT_EQ(p.rig.count(fake), len == n ? 0 : 1) << fake;
    }
}

// The length comes from the catalogue, so a word swapped for one of another length still passes,
// but leaves a marker never tested as the real one.
INSTANTIATE_TEST_SUITE_P(Lengths, StopMarker,
                         ::testing::Values(test::word_big, test::word_city, test::word_horse,
                                           test::word_rabbit, test::word_morning,
                                           test::word_tomorrow, test::word_yesterday,
                                           test::word_dictionary));

struct PictureCase {
    int word;
    const char* strip;
    int frame;
};

class ArabicPicture : public ::testing::TestWithParam<PictureCase> {};

// The frame is the word's number less the first number of its strip: 835 in the strip from 800
// gives 35. The animation speed must be 0, or the picture would move on to other words' frames.
TEST_P(ArabicPicture, ShowsTheStripAndFrameOfTheWord) {
    const PictureCase c = GetParam();
    Play p(c.word);
    eng::Entity& pic = p.rig.one("O_ARABIC_WORD");
    EXPECT_EQ(pic.picture, p.rig.context().pic(c.strip));
    EXPECT_EQ(pic.frame, c.frame);
    EXPECT_EQ(pic.anim_speed, 0);
    EXPECT_DOUBLE_EQ(pic.xscale, 1.2);
}

// Both sides of a strip change are tried, 99 with 100 and 799 with 800, then the end of the
// shorter last strip.
INSTANTIATE_TEST_SUITE_P(StripEdges, ArabicPicture,
                         ::testing::Values(PictureCase{99, "S_ARABIC_WORD_000_099", 99},
                                           PictureCase{100, "S_ARABIC_WORD_100_199", 0},
                                           PictureCase{799, "S_ARABIC_WORD_700_799", 99},
                                           PictureCase{800, "S_ARABIC_WORD_800_835", 0},
                                           PictureCase{835, "S_ARABIC_WORD_800_835", 35}));

TEST(GameStart, HeadUpDisplayDrawsHelpPointsAndLevel) {
    Play p(test::word_horse, 123);
    p.rig.g().levelz = 45;
    test::RecordingCanvas canvas;
    p.rig.world().draw(canvas);
    auto texts = canvas.texts();
    // Takes the first text that matches exactly, so the two numbers drawn must differ. A miss is
    // recorded as a failure and an empty call returned, since a lambda that returns a value cannot
    // use a fatal assertion.
    auto find = [&](const std::string& s) {
        for (const auto& t : texts)
            if (t.text == s) return t;
        ADD_FAILURE() << "no text " << s;
        return test::DrawCall{};
    };
    test::DrawCall help = find("123");
    EXPECT_EQ(help.x, 624);
    EXPECT_EQ(help.y, 60);
    EXPECT_EQ(help.halign, eng::HAlign::left);
    EXPECT_EQ(help.font, p.rig.context().font("font_level"));
    test::DrawCall level = find("45");
    EXPECT_EQ(level.x, 359);
    EXPECT_EQ(level.y, 75);
    EXPECT_EQ(level.halign, eng::HAlign::center);
    EXPECT_EQ(level.font, p.rig.context().font("font_levelz"));
}

TEST(GameStart, TheArabicPictureIsDrawnWithItsShadow) {
    Play p(test::word_horse);
    test::RecordingCanvas canvas;
    p.rig.world().draw(canvas);
    auto calls = canvas.pictures_of(p.rig.context().pic("S_ARABIC_WORD_000_099"));
    // Fatal, because the lines below index both calls. Calls are kept in drawing order, so the
    // shadow has to come first to lie under the picture.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].color, eng::black);
    EXPECT_DOUBLE_EQ(calls[0].alpha, 0.2);
    EXPECT_DOUBLE_EQ(calls[0].x, calls[1].x + 6);
    EXPECT_DOUBLE_EQ(calls[0].y, calls[1].y + 6);
    EXPECT_DOUBLE_EQ(calls[0].xscale, 1.2);
}

}  // namespace
