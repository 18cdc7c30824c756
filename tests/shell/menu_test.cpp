// The menu's three screen buttons and the back button: click and scale at the press, the
// second scale 3 frames later, show_int and the screen change 3 frames after that.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/rig.h"

namespace {

constexpr int menu_start = 172;

// Loads finish within a frame, so an interstitial is ready a little after any screen starts.
test::RigOptions quick_ads() {
    return {.ad_load_ms = 10};
}

struct ButtonCase {
    const char* kind;
    const char* from;  // the screen it stands on
    const char* click;
    int priority;
    double press_scale, second_scale;
    const char* to;
};

const std::vector<ButtonCase> buttons = {
    {"O_newgame", "room_mm", "sound_click2", 1, 1.3, 1.5, "room_game"},
    {"O_qamoos", "room_mm", "sound_click2", 1, 1.3, 1.5, "room_qamoos"},
    {"O_highscores", "room_mm", "sound_click2", 1, 1.3, 1.5, "room_highscores"},
    {"O_3awda", "room_highscores", "sound_click", 0, 0.8, 1.0, "room_mm"},
    {"O_3awda", "room_qamoos", "sound_click", 0, 0.8, 1.0, "room_mm"},
};

std::string case_name(const ButtonCase& c) {
    return std::string(c.kind) + "_on_" + c.from;
}

// From the menu straight onto a screen, as its menu button would leave things.
void stand_on(test::Rig& r, const std::string& screen) {
    r.run_to(menu_start);
    if (screen == "room_mm") return;
    r.g().qamoos = 0;
    r.g().abletosay = 1;
    r.g().qamoospage = 1;
    r.enter(screen);
}

// A run that stands on the button's screen with an interstitial loaded.
struct OnScreen {
    test::Rig r{quick_ads()};
    explicit OnScreen(const ButtonCase& c) {
        stand_on(r, c.from);
        r.run(40);  // the screen's loader has polled and its load has finished
    }
    std::int64_t press(const std::string& kind) {
        r.press_kind(kind);
        r.run(1);
        return r.frame();
    }
    int screens_from(std::int64_t frame) {
        int n = 0;
        for (const auto& e : r.events("screen")) n += e.frame >= frame;
        return n;
    }
};

class ScreenButton : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ScreenButton, PressTimelineEndsInShowIntThenTheScreen) {
    const ButtonCase& c = GetParam();
    OnScreen s(c);
    ASSERT_EQ(s.r.world().current_screen(), s.r.context().screen(c.from));
    const std::int64_t p = s.press(c.kind);
    auto sounds = s.r.events("sound");
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back().frame, p);
    EXPECT_EQ(sounds.back().data["name"], c.click);
    EXPECT_EQ(sounds.back().data["priority"], c.priority);
    EXPECT_EQ(sounds.back().data["loop"], false);
    for (int k = 0; k < 6; ++k) {
        if (k > 0) s.r.run(1);
        EXPECT_EQ(s.r.world().current_screen(), s.r.context().screen(c.from)) << "P + " << k;
        EXPECT_EQ(s.r.one(c.kind).xscale, k < 3 ? c.press_scale : c.second_scale) << "P + " << k;
        EXPECT_EQ(s.r.one(c.kind).yscale, s.r.one(c.kind).xscale) << "P + " << k;
    }
    s.r.run(1);
    EXPECT_EQ(s.r.world().current_screen(), s.r.context().screen(c.to));
    // show_int came in the same frame, just before the change, and stamped the time.
    std::vector<std::string> at_change;
    for (const auto& rec : s.r.recorder().records())
        if (rec.frame == p + 6 && (rec.event == "screen" || rec.event == "ad"))
            at_change.push_back(rec.event == "ad" ? rec.data["call"].get<std::string>()
                                                  : rec.data["name"].get<std::string>());
    EXPECT_EQ(at_change, (std::vector<std::string>{"interstitial_show", c.to}));
    EXPECT_NEAR(s.r.g().adshowtime, (p + 6) / 60.0, 1e-9);
    s.r.run(20);
    EXPECT_EQ(s.screens_from(p), 1);
}

TEST_P(ScreenButton, WithNothingLoadedChangesOnTimeAndKeepsTheShowTime) {
    const ButtonCase& c = GetParam();
    test::Rig r({.network = false});
    stand_on(r, c.from);
    r.run(40);
    r.press_kind(c.kind);
    r.run(6);
    EXPECT_EQ(r.world().current_screen(), r.context().screen(c.from));
    r.run(1);
    EXPECT_EQ(r.world().current_screen(), r.context().screen(c.to));
    EXPECT_EQ(r.g().adshowtime, -40);
    for (const auto& e : r.events("ad")) EXPECT_NE(e.data["call"], "interstitial_show");
}

INSTANTIATE_TEST_SUITE_P(Buttons, ScreenButton, ::testing::ValuesIn(buttons),
                         [](const auto& info) { return case_name(info.param); });

// ---- presses during the six frames -----------------------------------------------------------

struct RepeatCase {
    int second;     // frames after the first press
    int change_at;  // frames after the first press
};

class RepeatedPress : public ::testing::TestWithParam<std::tuple<ButtonCase, RepeatCase>> {};

TEST_P(RepeatedPress, TwoClicksOneScreenChange) {
    const auto& [c, rc] = GetParam();
    OnScreen s(c);
    const std::int64_t p = s.press(c.kind);
    s.r.run(rc.second - 1);
    s.press(c.kind);
    const std::int64_t second = s.r.frame();
    // From the second press on, the press scale stands until the next timer 0 firing.
    int press_scale_until = rc.second <= 3 ? rc.second + 2 : 5;
    for (std::int64_t f = second; f < p + rc.change_at; ++f) {
        if (f > second) s.r.run(1);
        ASSERT_EQ(s.r.world().current_screen(), s.r.context().screen(c.from)) << "P + " << f - p;
        double expected = f - p <= press_scale_until ? c.press_scale : c.second_scale;
        EXPECT_EQ(s.r.one(c.kind).xscale, expected) << "P + " << f - p;
    }
    s.r.run(1);
    EXPECT_EQ(s.r.world().current_screen(), s.r.context().screen(c.to));
    s.r.run(20);
    int clicks = 0;
    for (const auto& e : s.r.events("sound")) clicks += e.frame >= p && e.data["name"] == c.click;
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(s.screens_from(p), 1);
    int shows = 0;
    for (const auto& e : s.r.events("ad"))
        shows += e.frame >= p && e.data["call"] == "interstitial_show";
    EXPECT_EQ(shows, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, RepeatedPress,
    ::testing::Combine(::testing::Values(buttons[0], buttons[2], buttons[3]),
                       ::testing::Values(RepeatCase{1, 7}, RepeatCase{2, 8},
                                         // In the frame of timer 0 the press lands after it
                                         // fired, and the next firing re-arms timer 1 before
                                         // it is due: the sequence runs anew from the press.
                                         RepeatCase{3, 9}, RepeatCase{4, 6}, RepeatCase{5, 6})),
    [](const auto& info) {
        return case_name(std::get<0>(info.param)) + "_gap" +
               std::to_string(std::get<1>(info.param).second);
    });

struct TwoButtonsCase {
    const char* first;
    const char* second;
    const char* opens;
};

class TwoButtons : public ::testing::TestWithParam<TwoButtonsCase> {};

TEST_P(TwoButtons, OnlyTheFirstToActChangesTheScreen) {
    const TwoButtonsCase c = GetParam();
    test::Rig r(quick_ads());
    r.run_to(menu_start + 40);
    auto& g = r.g();
    // A dictionary left on its last page with the lock taken.
    g.qamoos = 830;
    g.qamoospage = 84;
    g.abletosay = 0;
    const double word = g.word;
    r.press_kind(c.first);
    r.run(1);
    const std::int64_t p = r.frame();
    r.run(1);
    r.press_kind(c.second);
    r.run(30);
    std::vector<std::pair<std::int64_t, std::string>> screens;
    for (const auto& e : r.events("screen"))
        if (e.frame >= p) screens.emplace_back(e.frame - p, e.data["name"].get<std::string>());
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0].first, 6);
    EXPECT_EQ(screens[0].second, c.opens);
    int shows = 0;
    for (const auto& e : r.events("ad")) shows += e.data["call"] == "interstitial_show";
    EXPECT_EQ(shows, 1);
    const bool dictionary = std::string(c.opens) == "room_qamoos";
    EXPECT_EQ(g.qamoospage, dictionary ? 1 : 84);
    EXPECT_EQ(g.qamoos, dictionary ? 0 : 830);
    // The game, if one starts, plays the word the menu drew; the presses drew nothing.
    if (!dictionary) {
        EXPECT_EQ(g.word, word);
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, TwoButtons,
                         ::testing::Values(TwoButtonsCase{"O_qamoos", "O_newgame", "room_qamoos"},
                                           TwoButtonsCase{"O_newgame", "O_qamoos", "room_game"},
                                           TwoButtonsCase{"O_highscores", "O_qamoos",
                                                          "room_highscores"}));

TEST(DictionaryButton, SetsPageOneAndFreesTheLockOnlyWhenItActs) {
    test::Rig r;
    r.run_to(menu_start + 5);
    auto& g = r.g();
    g.qamoos = 830;
    g.qamoospage = 84;
    g.abletosay = 0;
    r.press_kind("O_qamoos");
    r.run(6);
    EXPECT_EQ(g.qamoospage, 84);  // P + 5: nothing written yet
    EXPECT_EQ(g.abletosay, 0);
    r.run(1);
    EXPECT_EQ(g.qamoos, 0);
    EXPECT_EQ(g.abletosay, 1);
    EXPECT_EQ(g.qamoospage, 1);
    EXPECT_EQ(r.world().current_screen(), r.context().screen("room_qamoos"));
}

TEST(DictionaryButton, ReentryAfterLeavingOnTheLastPageWithTheLockHeld) {
    test::Rig r;
    r.run_to(menu_start);
    auto spoken = [&] {
        int n = 0;
        for (const auto& e : r.events("sound")) n += e.data["priority"] == 10;
        return n;
    };
    r.tap_kind("O_qamoos");
    r.run(10);
    ASSERT_EQ(r.world().current_screen(), r.context().screen("room_qamoos"));
    r.tap_kind("O_back_qamoos");  // page 1 wraps to the last page
    r.run(10);
    ASSERT_EQ(r.g().qamoospage, 84);
    r.press_kind("O_play_soundzz_0");
    r.run(1);
    ASSERT_EQ(spoken(), 1);
    // Left within the 32 frames of the pronunciation: the lock stays taken.
    r.tap_kind("O_3awda");
    r.run(10);
    ASSERT_EQ(r.world().current_screen(), r.context().screen("room_mm"));
    ASSERT_EQ(r.g().abletosay, 0);
    r.tap_kind("O_qamoos");
    r.run(10);
    ASSERT_EQ(r.world().current_screen(), r.context().screen("room_qamoos"));
    EXPECT_EQ(r.g().qamoospage, 1);
    EXPECT_EQ(r.g().qamoos, 0);
    r.press_kind("O_play_soundzz_0");
    r.run(1);
    EXPECT_EQ(spoken(), 2);
    EXPECT_EQ(r.g().word, 0);
}

TEST(BackButton, MenuStartsAnewWithItsButtonsAtRestAndANewWord) {
    test::Rig r;
    r.run_to(menu_start);
    std::vector<double> words;
    for (int visit = 0; visit < 6; ++visit) {
        words.push_back(r.g().word);
        r.tap_kind("O_highscores");
        r.run(10);
        ASSERT_EQ(r.world().current_screen(), r.context().screen("room_highscores"));
        r.tap_kind("O_3awda");
        r.run(7);
        ASSERT_EQ(r.world().current_screen(), r.context().screen("room_mm"));
        for (const char* kind : {"O_newgame", "O_qamoos", "O_highscores"}) {
            const eng::Entity& b = r.one(kind);
            EXPECT_EQ(b.xscale, 1) << kind;
            for (int t = 0; t < eng::timer_count; ++t) EXPECT_EQ(r.world().timer_left(b, t), -1);
        }
    }
    // A word is drawn at every start of the menu: six visits do not all find the same one.
    EXPECT_NE(std::count(words.begin(), words.end(), words.front()), 6);
}

}  // namespace

namespace {

bool overlap(const eng::Box& a, const eng::Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(MenuLayout, APressedButtonCoversNoOtherControl) {
    test::Rig r;
    r.run_to(menu_start);
    // Every other control at its largest: the more-apps pulse peaks just above 1.3.
    r.one("O_ouirapps").scale(1.303);
    const std::vector<std::string> controls = {"O_newgame", "O_qamoos", "O_highscores",
                                               "O_ouirapps", "O_myad_click"};
    for (const char* pressed : {"O_newgame", "O_qamoos", "O_highscores"}) {
        eng::Entity& b = r.one(pressed);
        b.scale(1.5);
        const eng::Box big = *r.world().bounds(b);
        EXPECT_GE(big.left, 0) << pressed;
        EXPECT_LE(big.right, 720) << pressed;
        for (const std::string& other : controls) {
            if (other == pressed) continue;
            EXPECT_FALSE(overlap(big, *r.world().bounds(r.one(other))))
                << pressed << " over " << other;
        }
        b.scale(1);
    }
}

}  // namespace
