// The check, the right answer's timeline, the wrong answer and game over.
#include <gtest/gtest.h>

#include "game/operations.h"
#include "tests/game/play.h"

namespace {

using test::Play;

// The start frame is included: a test passes the frame of its check, which drops the sounds of
// typing and keeps the click of the check itself.
std::vector<std::pair<std::int64_t, std::string>> sounds_since(test::Rig& r, std::int64_t from) {
    std::vector<std::pair<std::int64_t, std::string>> out;
    for (const auto& e : r.events("sound"))
        if (e.frame >= from) out.push_back({e.frame, e.data["name"].get<std::string>()});
    return out;
}

TEST(Check, ARightRowRunsTheRightAnswerTimeline) {
    Play p(test::word_horse, 4);
    p.type_word();
    p.settle(20);
    p.check();
    // Read after the check's own frame has run, so c is the frame that handled it. The timeline is
    // counted from there: the word is spoken at c + 25, and the next and replay buttons are there
    // at c + 57.
    const std::int64_t c = p.rig.frame();
    EXPECT_EQ(p.rig.g().helpz, 6);  // at the check, before the word is spoken
    EXPECT_TRUE(p.has("O_play_sound"));
    EXPECT_TRUE(p.has("O_help_fake"));
    EXPECT_FALSE(p.has("O_Eraser_0"));
    EXPECT_DOUBLE_EQ(p.rig.one("O_letters_check").xscale, 0.8);
    p.rig.run(3);
    EXPECT_DOUBLE_EQ(p.rig.one("O_letters_check").xscale, 1);
    p.rig.run_to(c + 57);
    EXPECT_TRUE(p.has("O_next"));
    EXPECT_TRUE(p.has("O_play_sound_2"));
    EXPECT_DOUBLE_EQ(p.rig.one("O_next").xscale, 0.75);
    auto sounds = sounds_since(p.rig, c);
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0], (std::pair<std::int64_t, std::string>{c, "sound_click"}));
    EXPECT_EQ(sounds[1], (std::pair<std::int64_t, std::string>{c, "sound_correct"}));
    EXPECT_EQ(sounds[2], (std::pair<std::int64_t, std::string>{c + 25, "sound0"}));
    EXPECT_EQ(p.rig.events("sound").back().data["priority"], 10);
}

TEST(Check, ASecondCheckAfterARightAnswerFindsNoEraser) {
    Play p(test::word_horse, 4);
    p.type_word();
    p.settle(20);
    p.check();
    p.rig.run(5);
    // The answer was accepted five frames ago and took the eraser away with it. This press must
    // not score again: helpz stays 6, where a second award would make it 8.
    p.check();
    p.rig.run(80);
    int correct = 0, spoken = 0;
    for (const auto& s : p.rig.sounds_played()) {
        correct += s == "sound_correct";
        spoken += s == "sound0";
    }
    EXPECT_EQ(correct, 1);
    EXPECT_EQ(spoken, 1);
    EXPECT_EQ(p.rig.g().helpz, 6);
}

TEST(Check, TheReplayButtonSpeaksOnReleaseUnderTheLock) {
    Play p(test::word_horse);
    p.type_word();
    p.settle(20);
    p.check();
    // The replay button is there 57 frames after the check; by then the word has been spoken once,
    // which is why the count starts at 1.
    p.rig.run(57);
    auto spoken = [&] {
        int n = 0;
        for (const auto& s : p.rig.sounds_played()) n += s == "sound0";
        return n;
    };
    EXPECT_EQ(spoken(), 1);
    p.press("O_play_sound_2");  // a press does nothing
    EXPECT_EQ(spoken(), 1);
    p.release("O_play_sound_2");
    EXPECT_EQ(spoken(), 2);
    EXPECT_EQ(p.rig.g().abletosay, 0);
    EXPECT_DOUBLE_EQ(p.rig.one("O_play_sound_2").xscale, 0.6);
    p.rig.run(10);
    p.release("O_play_sound_2");  // inside the 32 frames
    EXPECT_EQ(spoken(), 2);
    // With the 10 frames run before it, this goes past the 32 frames of the lock. The ignored
    // release must not start the lock afresh, or abletosay would still be 0 here.
    p.rig.run(25);
    EXPECT_EQ(p.rig.g().abletosay, 1);
    p.release("O_play_sound_2");
    EXPECT_EQ(spoken(), 3);
}

struct WrongCase {
    const char* typed;  // the horse row with one letter wrong
};

class WrongLetter : public ::testing::TestWithParam<WrongCase> {};

TEST_P(WrongLetter, AnyWrongPositionIsWrong) {
    Play p(test::word_horse, 3);
    p.type(GetParam().typed);
    p.settle(20);
    p.check();
    EXPECT_TRUE(p.has("O_wrong_meme_real"));
    EXPECT_EQ(p.rig.g().helpz, 2);
    EXPECT_TRUE(p.has("O_Eraser_0"));
}

// One wrong letter at the start, in the middle and at the end, so a check that skipped either end
// of the row would be caught.
INSTANTIATE_TEST_SUITE_P(Positions, WrongLetter,
                         ::testing::Values(WrongCase{"morse"}, WrongCase{"hoase"},
                                           WrongCase{"horsa"}));

TEST(Wrong, ACostsOnePointShowsTheMinusOneAndLasts26Frames) {
    Play p(test::word_horse, 3);
    p.type("horsa");
    p.settle(20);
    p.check();
    const std::int64_t c = p.rig.frame();
    EXPECT_EQ(p.rig.g().helpz, 2);
    eng::Entity& minus = p.rig.one("O_one_fall_down");
    EXPECT_EQ(minus.x, 590);
    EXPECT_EQ(minus.y, 60 + 5);  // created at (590, 60), it fell in its own frame
    EXPECT_EQ(p.rig.sounds_played().back(), "sound_wrong");
    // A second check while the picture runs costs nothing.
    p.rig.run(5);
    p.check();
    EXPECT_EQ(p.rig.g().helpz, 2);
    p.rig.run_to(c + 25);
    EXPECT_TRUE(p.has("O_wrong_meme_real"));
    p.rig.run(1);
    EXPECT_TRUE(p.has("O_wrong_meme_fake"));
    // The row and the check button stay: the same row costs again.
    p.check();
    EXPECT_EQ(p.rig.g().helpz, 1);
}

TEST(Wrong, WithOnePointTheGameGoesOnAndWithNoneItEnds) {
    Play p(test::word_horse, 1);
    p.type("horsa");
    p.settle(20);
    p.check();
    // Losing the last point does not end the game. A wrong check made with none left does, and
    // helpz then stays 0 rather than going to -1.
    EXPECT_EQ(p.rig.g().helpz, 0);
    EXPECT_EQ(p.rig.g().gameover, 0);
    // Outlasts the 26 frames of the wrong picture, during which a check would be ignored.
    p.settle(30);
    // Taken just before the check, so a minus one left over from the first wrong answer is not
    // counted as new.
    auto minus_before = p.rig.count("O_one_fall_down");
    p.check();
    auto& g = p.rig.g();
    EXPECT_EQ(g.gameover, 1);
    EXPECT_EQ(g.helpz, 0);
    EXPECT_EQ(p.rig.count("O_one_fall_down"), minus_before);  // no minus one at game over
    for (int code = 1; code <= 26; ++code) EXPECT_EQ(p.rig.count(wordgame::key_kind(code)), 0);
    EXPECT_FALSE(p.has("O_letters_check"));
    eng::Entity& sign = p.rig.one("O_letters_number");
    EXPECT_EQ(sign.frame, 2);  // five letters
    EXPECT_TRUE(p.has("O_gameover_real"));
    EXPECT_TRUE(p.has("O_back_after_gameover"));
    eng::Entity& again = p.rig.one("O_newgame_lose");
    EXPECT_EQ(again.x, 487);
    EXPECT_EQ(again.y, 1127);
    EXPECT_DOUBLE_EQ(again.xscale, 1.1);
}

// A right answer adds two points whatever the player had: 0 becomes 2 here, as 4 becomes 6 above.
TEST(Check, ARightAnswerWithNoPointsLeavesTwo) {
    Play p(test::word_big, 0);
    p.type_word();
    p.settle(20);
    p.check();
    EXPECT_EQ(p.rig.g().helpz, 2);
}

// An eraser or a help pressed while the check button is still pressed in turns it back into
// the sign; the check's pending bounce must bring the sign back to full size too.
struct BackToSignCase {
    const char* control;
    int frames_after_check;
};

void PrintTo(const BackToSignCase& c, std::ostream* os) {
    *os << c.control << " " << c.frames_after_check << " frames after the check";
}

class BackToSign : public ::testing::TestWithParam<BackToSignCase> {};

TEST_P(BackToSign, TheSignReturnsToItsRestingScale) {
    const BackToSignCase c = GetParam();
    // Five points leave the help payable after the wrong check has taken one.
    Play p(test::word_horse, 5);
    p.type("horsa");
    p.settle(20);
    p.rig.press_kind("O_letters_check");
    // For 0, both presses are given before a frame runs and fall in the same one. Otherwise run(1)
    // handles the check alone, and p.press takes a frame of its own, hence the minus one below:
    // for 2, one more frame runs and the control lands in the second.
    if (c.frames_after_check == 0) p.rig.press_kind(c.control);
    p.rig.run(1);
    if (c.frames_after_check > 0) {
        p.rig.run(c.frames_after_check - 1);
        p.press(c.control);
    }
    ASSERT_TRUE(p.has("O_letters_number"));
    p.settle(10);
    EXPECT_DOUBLE_EQ(p.rig.one("O_letters_number").xscale, 1);
    EXPECT_DOUBLE_EQ(p.rig.one("O_letters_number").yscale, 1);
}

// The delays stay under the 3 frames the check button takes to return to full size, so the bounce
// is still pending in each case.
INSTANTIATE_TEST_SUITE_P(Controls, BackToSign,
                         ::testing::Values(BackToSignCase{"O_Eraser_0", 0},
                                           BackToSignCase{"O_Eraser_0", 1},
                                           BackToSignCase{"O_Eraser_0", 2},
                                           BackToSignCase{"O_help", 1},
                                           BackToSignCase{"O_help", 2}));

}  // namespace
