// The pronunciation buttons: each row speaks its word, the 32-frame lock shared by all
// ten, the spare buttons of the last page, and the lock across page turns and visits.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/word_table.h"
#include "tests/dictionary/dictionary_rig.h"

namespace {

using dict_test::Dictionary;
using dict_test::speaker_kind;

const char* const passive_lookup = "O_global_right_1_10_qamoos_fake";
const char* const active_lookup = "O_global_right_1_10_qamoos_real";

// The press lands in the next frame; returns that frame.
std::int64_t press_speaker(Dictionary& d, int row) {
    d.press_kind(speaker_kind(row));
    d.run(1);
    return d.frame();
}

void expect_free(Dictionary& d) {
    EXPECT_EQ(d.g().abletosay, 1);
    EXPECT_EQ(d.count(passive_lookup), 1);
    EXPECT_EQ(d.count(active_lookup), 0);
}

void expect_speaking(Dictionary& d) {
    EXPECT_EQ(d.g().abletosay, 0);
    EXPECT_EQ(d.count(passive_lookup), 0);
    EXPECT_EQ(d.count(active_lookup), 1);
}

void expect_still(Dictionary& d, int row) {
    const eng::Entity& s = d.one(speaker_kind(row));
    EXPECT_EQ(d.picture_name(s), "S_play_sound_animation");
    EXPECT_EQ(s.frame, 0) << "row " << row;
    EXPECT_EQ(s.anim_speed, 0) << "row " << row;
}

std::string sound_of(const plat::Record& r) {
    return r.data["name"].get<std::string>();
}

struct SpeakCase {
    int page;
    int row;
    int word;
};

class SpeakTest : public ::testing::TestWithParam<SpeakCase> {};

TEST_P(SpeakTest, SpeaksTheRowsWordAndHoldsTheLock) {
    const SpeakCase c = GetParam();
    Dictionary d;
    d.open();
    d.turn_to(c.page);
    expect_free(d);
    expect_still(d, c.row);
    for (int i = 1; i <= 10; ++i) d.g().right[i] = 40 + i;

    const std::size_t mark = d.mark();
    const std::int64_t pressed = press_speaker(d, c.row);
    auto sounds = d.sounds_since(mark);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sound_of(sounds[0]), "sound" + std::to_string(c.word));
    EXPECT_EQ(sounds[0].data["priority"], 10);
    EXPECT_EQ(sounds[0].data["loop"], false);
    EXPECT_EQ(sounds[0].frame, pressed);
    EXPECT_EQ(d.g().word, c.word);
    const cat::word_entry& entry = *cat::catalogue().entry(c.word);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(d.g().right[i], i <= entry.letter_count ? entry.letters[i - 1] : 40 + i)
            << "right" << i;
    expect_speaking(d);
    EXPECT_EQ(d.one(speaker_kind(c.row)).anim_speed, 0.9);

    d.run_to(pressed + 31);
    expect_speaking(d);
    d.run(1);
    expect_free(d);
    expect_still(d, c.row);
    EXPECT_TRUE(d.events("stop").empty()) << "nothing stops the recording";
}

INSTANTIATE_TEST_SUITE_P(Rows, SpeakTest,
                         ::testing::Values(SpeakCase{1, 0, 0}, SpeakCase{1, 9, 9},
                                           SpeakCase{11, 0, 100}, SpeakCase{42, 3, 413},
                                           SpeakCase{80, 9, 799}, SpeakCase{84, 0, 830},
                                           SpeakCase{84, 5, 835}));

// Page 84 has no word for rows 6..9: their buttons change nothing, whether the lock is
// free or held.
class SpareButtonsTest : public ::testing::TestWithParam<bool> {};

TEST_P(SpareButtonsTest, IgnorePresses) {
    const bool speaking = GetParam();
    Dictionary d;
    d.open();
    d.turn_to(84);
    if (speaking) press_speaker(d, 1);
    const double word = d.g().word;
    const double lock = d.g().abletosay;
    const std::size_t mark = d.mark();
    for (int row = 6; row < 10; ++row) {
        press_speaker(d, row);
        EXPECT_EQ(d.g().word, word) << "row " << row;
        EXPECT_EQ(d.g().abletosay, lock) << "row " << row;
        EXPECT_EQ(d.count(active_lookup), speaking ? 1 : 0) << "row " << row;
        EXPECT_EQ(d.world().timer_left(d.one(speaker_kind(row)), 1), -1);
        expect_still(d, row);
    }
    EXPECT_TRUE(d.sounds_since(mark).empty());
}

INSTANTIATE_TEST_SUITE_P(Lock, SpareButtonsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "held" : "free"; });

// A press while another pronunciation holds the lock only names its word: nothing sounds,
// the lock is not lengthened, and the pressed button stays still. After the lock opens,
// the same press speaks at once.
struct LockCase {
    int first, second, gap;
};

class LockTest : public ::testing::TestWithParam<LockCase> {};

TEST_P(LockTest, PressInsideTheLockOnlyNamesItsWord) {
    const LockCase c = GetParam();
    Dictionary d;
    d.open();
    d.turn_to(3);
    const std::size_t mark = d.mark();
    const std::int64_t first = press_speaker(d, c.first);
    d.run_to(first + c.gap - 1);
    press_speaker(d, c.second);
    EXPECT_EQ(d.g().word, 20 + c.second);
    EXPECT_EQ(d.loaded_sound(), "sound" + std::to_string(20 + c.first));
    if (c.second != c.first) {
        expect_still(d, c.second);
    }
    while (d.frame() < first + 31) {
        d.run(1);
        expect_speaking(d);
        if (c.second != c.first) {
            EXPECT_EQ(d.one(speaker_kind(c.second)).anim_speed, 0);
        }
    }
    d.run(1);
    expect_free(d);
    expect_still(d, c.first);
    auto sounds = d.sounds_since(mark);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sound_of(sounds[0]), "sound" + std::to_string(20 + c.first));

    const std::int64_t again = press_speaker(d, c.second);
    sounds = d.sounds_since(mark);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sound_of(sounds[1]), "sound" + std::to_string(20 + c.second));
    EXPECT_EQ(sounds[1].frame, again);
}

INSTANTIATE_TEST_SUITE_P(Presses, LockTest,
                         ::testing::Values(LockCase{2, 7, 10}, LockCase{2, 2, 10},
                                           LockCase{5, 5, 1}, LockCase{0, 9, 31}));

// A page turn leaves a pronunciation alone, also one onto page 84 that hides the button
// that holds the lock: the lock opens on time and the next press speaks the new page.
struct TurnCase {
    int row;
    const char* button;
    int page;
};

class TurnDuringSpeechTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnDuringSpeechTest, LockOpensOnTime) {
    const TurnCase c = GetParam();
    Dictionary d;
    d.open();
    const std::size_t mark = d.mark();
    const std::int64_t pressed = press_speaker(d, c.row);
    d.run(4);
    d.turn(c.button);
    ASSERT_EQ(d.page(), c.page);
    EXPECT_EQ(d.one(speaker_kind(c.row)).hidden, c.page == 84 && c.row >= 6);
    d.run_to(pressed + 31);
    expect_speaking(d);
    d.run(1);
    expect_free(d);
    expect_still(d, c.row);
    EXPECT_TRUE(d.events("stop").empty());

    press_speaker(d, 3);
    auto sounds = d.sounds_since(mark);
    std::vector<std::string> names;
    for (const auto& s : sounds)
        if (sound_of(s) != "sound_click2") names.push_back(sound_of(s));
    EXPECT_EQ(names, (std::vector<std::string>{"sound" + std::to_string(c.row),
                                               "sound" + std::to_string((c.page - 1) * 10 + 3)}));
}

INSTANTIATE_TEST_SUITE_P(Turns, TurnDuringSpeechTest,
                         ::testing::Values(TurnCase{7, "O_back_qamoos", 84},
                                           TurnCase{9, "O_down_qamoos", 84},
                                           TurnCase{2, "O_next_qamoos", 2},
                                           TurnCase{4, "O_up_qamoos", 11}));

// Leaving while the lock is held leaves it held until the dictionary is entered again.
TEST(Speakers, LeavingDuringSpeechDoesNotBlockTheNextVisit) {
    Dictionary d;
    d.open();
    d.turn_to(5);
    press_speaker(d, 4);
    d.leave();
    EXPECT_EQ(d.g().abletosay, 0);
    d.open();
    expect_free(d);
    const std::size_t mark = d.mark();
    const std::int64_t pressed = press_speaker(d, 0);
    auto sounds = d.sounds_since(mark);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sound_of(sounds[0]), "sound0");
    EXPECT_EQ(sounds[0].frame, pressed);
}

}  // namespace
