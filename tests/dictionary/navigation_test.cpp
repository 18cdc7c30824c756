// Turning pages: the four buttons' rules with their wraps, the timing of a turn, presses
// close together, and the interstitial chance at every turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/dictionary/dictionary_rig.h"

namespace {

using dict_test::Dictionary;

// One press: the page it starts on, the button's kind, and the page it must lead to. The rules
// table checks each case on its own; the interstitial test plays a list of them in sequence.
struct TurnCase {
    int from;
    const char* button;
    int to;
};

// Test names may hold only letters, digits and underscores and must be unique, so the name is the
// button's middle part plus the page: "O_back_qamoos" has its second underscore at index 6, so
// four characters from index 2 give "back", and from page 1 the case is "back_from1".
std::string case_name(const ::testing::TestParamInfo<TurnCase>& info) {
    std::string b = info.param.button;
    return b.substr(2, b.find('_', 2) - 2) + "_from" + std::to_string(info.param.from);
}

// The expected page of each button from each starting page.
std::vector<TurnCase> turn_cases() {
    struct Row {
        int from, back, down, next, up;
    };
    // Steps of ten stop at an end of the dictionary instead of carrying the remainder over: down
    // from 5 gives 84, not 79, and up from 80 gives 1, not 6. Pages 10 and 11, and 74 and 75, sit
    // on either side of those limits.
    const Row rows[] = {
        {1, 84, 84, 2, 11},   {5, 4, 84, 6, 15},   {10, 9, 84, 11, 20}, {11, 10, 1, 12, 21},
        {74, 73, 64, 75, 84}, {75, 74, 65, 76, 1}, {80, 79, 70, 81, 1}, {84, 83, 74, 1, 1},
    };
    std::vector<TurnCase> out;
    for (const Row& r : rows) {
        out.push_back({r.from, "O_back_qamoos", r.back});
        out.push_back({r.from, "O_down_qamoos", r.down});
        out.push_back({r.from, "O_next_qamoos", r.next});
        out.push_back({r.from, "O_up_qamoos", r.up});
    }
    return out;
}

class TurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnTest, TurnsThreeFramesAfterThePress) {
    const TurnCase c = GetParam();
    Dictionary d;
    d.open();
    d.turn_to(c.from);
    // Taken after turn_to, so that nothing recorded on the way to the starting page counts as a
    // sound of this press.
    const std::size_t mark = d.mark();
    d.press_kind(c.button);
    d.run(1);
    // The press is handled in the frame just run. With that frame as P, the page must still be the
    // old one at P+2 and the new one at P+3, when the button is also back at full size.
    const std::int64_t pressed = d.frame();
    EXPECT_DOUBLE_EQ(d.one(c.button).xscale, 0.8);
    EXPECT_DOUBLE_EQ(d.one(c.button).yscale, 0.8);
    d.run(2);
    EXPECT_EQ(d.g().qamoospage, c.from) << "no turn before the third frame";
    d.run(1);
    dict_test::expect_rows_of_page(d, c.to);
    EXPECT_DOUBLE_EQ(d.one(c.button).xscale, 1);
    EXPECT_DOUBLE_EQ(d.one(c.button).yscale, 1);

    auto sounds = d.sounds_since(mark);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].data["name"], "sound_click2");
    EXPECT_EQ(sounds[0].data["priority"], 1);
    EXPECT_EQ(sounds[0].data["loop"], false);
    EXPECT_EQ(sounds[0].frame, pressed);
}

INSTANTIATE_TEST_SUITE_P(Rules, TurnTest, ::testing::ValuesIn(turn_cases()), case_name);

// 84 one-page turns visit every page once and come back, each page whole.
class FullCircleTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FullCircleTest, EightyFourTurnsComeBack) {
    Dictionary d;
    d.open();
    // 85 slots let the page number, 1 to 84, be the index; slot 0 stays unused. The starting page
    // is not marked, so coming back to page 1 on the last turn is its first visit.
    std::vector<bool> seen(85, false);
    for (int i = 0; i < 84; ++i) {
        d.turn(GetParam());
        dict_test::expect_rows_of_page(d, d.page());
        EXPECT_FALSE(seen[static_cast<std::size_t>(d.page())]) << "page " << d.page() << " twice";
        seen[static_cast<std::size_t>(d.page())] = true;
    }
    EXPECT_EQ(d.page(), 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, FullCircleTest,
                         ::testing::Values("O_next_qamoos", "O_back_qamoos"));

// A second press restarts the button's count; only a turn already made stands.
struct RepeatCase {
    // Frames between the two presses. It must be at least 1, since the loop that makes the second
    // press starts at offset 1.
    int gap;
    std::vector<int> turn_offsets;  // frames after the first press at which the page turns
};

class RepeatTest : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatTest, SecondPressRestartsTheCount) {
    const RepeatCase c = GetParam();
    Dictionary d;
    d.open();
    const std::size_t mark = d.mark();
    d.press_kind("O_next_qamoos");
    d.run(1);
    const std::int64_t first = d.frame();
    std::vector<int> turned;
    int page = d.page();
    // The second press is due to turn at gap + 3, so running to gap + 6 leaves three frames in
    // which an extra turn would show up.
    for (int offset = 1; offset <= c.gap + 6; ++offset) {
        if (offset == c.gap) d.press_kind("O_next_qamoos");
        d.run(1);
        if (d.page() != page) turned.push_back(static_cast<int>(d.frame() - first));
        page = d.page();
    }
    EXPECT_EQ(turned, c.turn_offsets);
    EXPECT_EQ(d.page(), 1 + static_cast<int>(c.turn_offsets.size()));
    EXPECT_EQ(d.sounds_since(mark).size(), 2u) << "one click for each press";
}

// With gaps 1 and 2 the first count is cut off and one turn comes three frames after the second
// press, at 4 or 5. With gap 3 the first turn falls in the frame of the second press and still
// happens, so turns come at 3 and 6.
INSTANTIATE_TEST_SUITE_P(Gaps, RepeatTest,
                         ::testing::Values(RepeatCase{1, {4}}, RepeatCase{2, {5}},
                                           RepeatCase{3, {3, 6}}, RepeatCase{4, {3, 7}}));

// Each button counts for itself: next is pressed in frame P and turns at P+3, up is pressed in P+1
// and turns at P+4. Up adds ten to the page it finds when it fires, so the result is 2 + 10 = 12,
// not 11.
TEST(PageButtons, DifferentButtonsTurnInTheOrderTheirTimersFire) {
    Dictionary d;
    d.open();
    d.press_kind("O_next_qamoos");
    d.run(1);
    d.press_kind("O_up_qamoos");
    d.run(3);
    EXPECT_EQ(d.page(), 2);
    d.run(1);
    dict_test::expect_rows_of_page(d, 12);
}

// Every turn, wraps included, calls show_int once: with an interstitial loaded, the turn's
// frame shows it and records when.
TEST(PageButtons, EveryTurnOffersTheLoadedInterstitial) {
    Dictionary d;
    d.open();
    d.g().sbl = 0;  // a new interstitial may load right after each show
    // The cases form a chain: each starts on the page the one before it ended on, because the loop
    // never moves to t.from itself. A new case has to keep that link.
    const TurnCase turns[] = {
        {1, "O_back_qamoos", 84}, {84, "O_next_qamoos", 1}, {1, "O_down_qamoos", 84},
        {84, "O_up_qamoos", 1},   {1, "O_up_qamoos", 11},   {11, "O_down_qamoos", 1},
        {1, "O_next_qamoos", 2},  {2, "O_back_qamoos", 1},
    };
    for (const TurnCase& t : turns) {
        SCOPED_TRACE(std::string(t.button) + " from " + std::to_string(t.from));
        // The wait is capped at 600 frames, so an interstitial that never loads fails the
        // assertion below instead of hanging the test.
        for (int i = 0; i < 600 && !d.session().ads().interstitial_loaded(); ++i) d.run(1);
        ASSERT_TRUE(d.session().ads().interstitial_loaded());
        const std::size_t mark = d.mark();
        // One frame until the press is handled, then the three of the turn. The run of ten below
        // goes six frames past it, enough to catch a second show.
        const std::int64_t turn_frame = d.frame() + 1 + 3;
        d.press_kind(t.button);
        d.run(10);
        std::vector<plat::Record> shows;
        const auto& all = d.recorder().records();
        for (std::size_t i = mark; i < all.size(); ++i)
            if (all[i].event == "ad" && all[i].data["call"] == "interstitial_show")
                shows.push_back(all[i]);
        ASSERT_EQ(shows.size(), 1u);
        EXPECT_EQ(shows[0].frame, turn_frame);
        // The recorded time is in seconds at 60 frames each: a turn in frame 600 would give 10.0.
        EXPECT_NEAR(d.g().adshowtime, turn_frame / 60.0, 1e-9);
        EXPECT_EQ(d.page(), t.to);
    }
}

}  // namespace
