// The two store links: the pulsing more-apps button, the promoted-app panel with its badge,
// and the waits before a link opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/store_links.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/rig.h"

namespace {

// Runs a session to the menu and checks the store buttons frame by frame against expected scales
// and link times. Each test builds its own rig, queues presses and steps on, so a press takes
// effect in the next frame that runs. Scales are read straight from the entities, while links,
// sounds and ad calls are read back from the recorded events. The parameterised tests share one
// body and list their cases after it.
constexpr int menu_start = 172;
constexpr double eps = 1e-9;

// Pairs each link with the frame it opened in, in recorded order, so one comparison covers
// address, timing and order.
std::vector<std::pair<std::int64_t, std::string>> links(const test::Rig& r) {
    std::vector<std::pair<std::int64_t, std::string>> out;
    for (const auto& e : r.events("link"))
        out.emplace_back(e.frame, e.data["url"].get<std::string>());
    return out;
}

// ---- the more-apps pulse -----------------------------------------------------------------------

// The scale after each of the next n frames.
std::vector<double> pulse(test::Rig& r, int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
        r.run(1);
        const eng::Entity& b = r.one("O_ouirapps");
        // Both axes must match exactly, which lets the callers judge the pulse by xscale alone.
        EXPECT_EQ(b.yscale, b.xscale);
        out.push_back(b.xscale);
    }
    return out;
}

// The step is 0.003 and the band from 1.2 to 1.3 is 0.1 wide. 33 steps cover only 0.099, so a
// sweep takes 34 and a full swing 68.
TEST(MoreAppsPulse, GrowsFirstFromItsPlacedScaleAndSwingsWithASixtyEightFramePeriod) {
    test::Rig r;
    r.run_to(menu_start);
    const double placed = r.one("O_ouirapps").xscale;
    auto s = pulse(r, 400);
    EXPECT_NEAR(s[0], placed + 0.003, eps);
    // Starts at sample 100 to leave the first climb out. The wider tolerance allows for rounding
    // that builds up over repeated additions.
    for (std::size_t i = 100; i + 68 < s.size(); ++i) EXPECT_NEAR(s[i + 68], s[i], 1e-6) << i;
    // Each turn comes at the first step that reaches or passes a bound.
    const double top = *std::max_element(s.begin(), s.end());
    // No turn has bounded the placed scale, so the first ten samples stay out of the minimum.
    const double bottom = *std::min_element(s.begin() + 10, s.end());
    EXPECT_GE(top, 1.3 - eps);
    EXPECT_LT(top, 1.3 + 0.003);
    EXPECT_LE(bottom, 1.2 + eps);
    EXPECT_GT(bottom, 1.2 - 0.003);
}

struct PressCase {
    const char* name;
    int press_after;   // frames after the menu starts
    bool was_growing;  // at the press
};

class MoreAppsPress : public ::testing::TestWithParam<PressCase> {};

// While growing, the press frame gives 1.3 + 0.003 = 1.303, which turns the pulse; 35 steps down
// reach 1.198 and 34 up reach 1.300. While shrinking, it gives 1.297, and 33 steps down reach the
// same 1.198. Both cases then swing between 1.198 and 1.300.
TEST_P(MoreAppsPress, SetsOnePointThreeAndThePulseGoesOnInTheBandBelowIt) {
    const PressCase c = GetParam();
    test::Rig r;
    // Stops one frame short, because press_kind queues for the next frame: with press_after 5 the
    // rig halts at 176 and the press lands in 177.
    r.run_to(menu_start + c.press_after - 1);
    ASSERT_EQ(r.one("O_ouirapps").value("grow"), c.was_growing ? 1 : -1);
    r.press_kind("O_ouirapps");
    auto s = pulse(r, 300);
    // The press sets 1.3 in the input phase; the frame's step follows it.
    EXPECT_NEAR(s[0], c.was_growing ? 1.303 : 1.297, eps);
    // After a press while growing, sample 35 is the first low and sample 69 the first return to
    // 1.300, so from 70 on the 1.303 of the press no longer counts.
    const std::vector<double> later(s.begin() + 70, s.end());
    EXPECT_NEAR(*std::max_element(later.begin(), later.end()), 1.3, 1e-6);
    EXPECT_NEAR(*std::min_element(s.begin(), s.end()), 1.198, 1e-6);
    for (std::size_t i = 70; i + 68 < s.size(); ++i) EXPECT_NEAR(s[i + 68], s[i], 1e-6) << i;
}

INSTANTIATE_TEST_SUITE_P(Moments, MoreAppsPress,
                         ::testing::Values(PressCase{"WhileGrowing", 5, true},
                                           PressCase{"WhileShrinking", 40, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the badge and the promoted app's pictures -------------------------------------------------

struct BadgeFrameCase {
    const char* name;
    plat::PlatformKind platform;
    int frame;
};

class Badge : public ::testing::TestWithParam<BadgeFrameCase> {};

TEST_P(Badge, ShowsItsStoresFrameNeverAnimatesAndIsNeverDrawnBeforeItIsChosen) {
    const BadgeFrameCase c = GetParam();
    test::Rig r({.platform = c.platform});
    r.run_to(menu_start);
    const eng::PictureId badge_picture = r.context().pic("S_myad_txt");
    // With a single-frame picture the frame checks below would prove little.
    ASSERT_GT(r.world().assets().picture_info(badge_picture).frames, 1);
    test::RecordingCanvas canvas;
    r.world().draw(canvas);
    EXPECT_TRUE(canvas.pictures_of(badge_picture).empty());
    for (int f = 1; f <= 200; ++f) {
        r.run(1);
        const eng::Entity& badge = r.one("O_myad_txt");
        ASSERT_FALSE(badge.hidden) << f;
        EXPECT_EQ(badge.frame, c.frame) << f;
        EXPECT_EQ(badge.anim_speed, 0) << f;
    }
    // The first drawing held no badge picture, so the one found now comes from this drawing,
    // whether or not the canvas was cleared in between.
    r.world().draw(canvas);
    auto drawn = canvas.pictures_of(badge_picture);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].frame, c.frame);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, Badge,
    ::testing::Values(BadgeFrameCase{"Android", plat::PlatformKind::android, 0},
                      BadgeFrameCase{"Windows", plat::PlatformKind::windows, 0},
                      BadgeFrameCase{"Linux", plat::PlatformKind::desktop_linux, 0},
                      BadgeFrameCase{"Ios", plat::PlatformKind::ios, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Adds (or takes away) pictures of the promoted app on the menu.
test::RigOptions with_pictures(int n) {
    test::RigOptions o;
    o.before_start = [n](ctx::Context& ctx) {
        auto& placed = ctx.world.screen(ctx.screen("room_mm")).placed;
        const eng::KindId picture = ctx.kind("O_myad");
        // The placed pictures go first, so the menu ends up with exactly n. Each new one gets its
        // own scale (1, then 1.1), so a mixed-up start value would show.
        std::erase_if(placed, [&](const eng::Placement& p) { return p.kind == picture; });
        for (int i = 0; i < n; ++i)
            placed.push_back({picture, 100.0 + 150 * i, 1200, 1 + 0.1 * i, 1 + 0.1 * i, 0, false});
    };
    return o;
}

class CounterPulse : public ::testing::TestWithParam<int> {};

// Each step is 0.005. Twelve steps up give +0.06, thirteen down give 0.06 - 0.065 = -0.005 at
// frame 25, and thirteen up give +0.06 again at 38, so a full swing takes 26 frames. The pictures
// move by the same amount the other way.
TEST_P(CounterPulse, TwelveStepsThenThirteenEachWayAgainstEveryPicture) {
    const int pictures = GetParam();
    test::Rig r(with_pictures(pictures));
    r.run_to(menu_start);
    const double badge0 = r.one("O_myad_txt").xscale;
    std::vector<double> pictures0;
    for (eng::Entity* p : r.all("O_myad")) pictures0.push_back(p->xscale);
    ASSERT_EQ(static_cast<int>(pictures0.size()), pictures);
    struct At {
        int frame;
        double delta;
    };
    const std::vector<At> table = {{1, 0.005}, {12, 0.06},  {13, 0.055}, {25, -0.005},
                                   {26, 0},    {38, 0.06},  {39, 0.055}, {51, -0.005},
                                   {64, 0.06}, {77, -0.005}};
    for (const At& at : table) {
        r.run_to(menu_start + at.frame);
        const eng::Entity& badge = r.one("O_myad_txt");
        EXPECT_NEAR(badge.xscale, badge0 + at.delta, eps) << at.frame;
        EXPECT_NEAR(badge.yscale, badge0 + at.delta, eps) << at.frame;
        auto now = r.all("O_myad");
        for (std::size_t i = 0; i < now.size(); ++i) {
            EXPECT_NEAR(now[i]->xscale, pictures0[i] - at.delta, eps) << at.frame;
            EXPECT_NEAR(now[i]->yscale, pictures0[i] - at.delta, eps) << at.frame;
        }
    }
    double low = badge0, high = badge0;
    for (int f = 0; f < 300; ++f) {
        r.run(1);
        low = std::min(low, r.one("O_myad_txt").xscale);
        high = std::max(high, r.one("O_myad_txt").xscale);
    }
    EXPECT_NEAR(low, badge0 - 0.005, eps);
    EXPECT_NEAR(high, badge0 + 0.06, eps);
}

INSTANTIATE_TEST_SUITE_P(Pictures, CounterPulse, ::testing::Values(0, 1, 2));

TEST(CounterPulse, EveryEntryStartsAgainFromThePlacedScales) {
    test::Rig r;
    r.run_to(menu_start);
    const double badge0 = r.one("O_myad_txt").xscale, more0 = r.one("O_ouirapps").xscale;
    r.run(30);
    r.tap_kind("O_highscores");
    r.run(10);
    r.tap_kind("O_3awda");
    // The press lands in the first of these frames and the screen changes 6 frames later, so the
    // run ends as the menu starts, before a pulse step. That is why the scales are compared
    // exactly and the badge is still hidden.
    r.run(7);
    ASSERT_EQ(r.world().current_screen(), r.context().screen("room_mm"));
    EXPECT_EQ(r.one("O_myad_txt").xscale, badge0);
    EXPECT_TRUE(r.one("O_myad_txt").hidden);
    EXPECT_EQ(r.one("O_myad_txt").value("upit"), 1);
    EXPECT_EQ(r.one("O_ouirapps").xscale, more0);
    EXPECT_EQ(r.one("O_ouirapps").value("grow"), 1);
}

// ---- store presses and links ---------------------------------------------------------------

struct Press {
    int at;  // frames after the first action
    const char* kind;
};

struct WaitCase {
    const char* name;
    std::vector<Press> presses;
    std::vector<std::pair<int, const char*>> opened;  // frame, "more" or "promoted"
};

class StoreWait : public ::testing::TestWithParam<WaitCase> {};

// A press in frame p opens its link in p + 7, and another press of the same button before then
// starts the count again. Each button keeps its own count, and a change of screen drops what is
// still waiting.
TEST_P(StoreWait, OpensEachLinkSevenFramesAfterItsLastPressUnlessTheScreenGoes) {
    const WaitCase& c = GetParam();
    test::Rig r;
    r.run_to(menu_start + 20);
    // press_kind queues for the next frame, so a press listed at 0 acts in this frame and the
    // expected link times count from it.
    const std::int64_t base = r.frame() + 1;
    const int last =
        std::max_element(c.presses.begin(), c.presses.end(), [](const Press& a, const Press& b) {
            return a.at < b.at;
        })->at;
    for (int k = 0; k <= last; ++k) {
        for (const Press& p : c.presses)
            if (p.at == k) r.press_kind(p.kind);
        r.run(1);
    }
    // Long enough for the last 7-frame wait to end and for an unwanted extra link to show.
    r.run(40);
    std::vector<std::pair<std::int64_t, std::string>> expected;
    for (const auto& [at, which] : c.opened)
        expected.emplace_back(base + at,
                              std::string(which) == "more" ? *r.g().moreappslink : *r.g().korvo);
    EXPECT_EQ(links(r), expected);
    int clicks = 0;
    // Each press must click once, including those that restart a wait and those on menu buttons.
    // Earlier sounds are left out by their frame.
    for (const auto& e : r.events("sound"))
        if (e.frame >= base && e.data["name"] == "sound_click2") {
            EXPECT_EQ(e.data["priority"], 1);
            ++clicks;
        }
    EXPECT_EQ(clicks, static_cast<int>(c.presses.size()));
}

// A press at 6 comes one frame before the link would open at 7, so the link moves to 13; a press
// at 8 finds the first link already opened and gets a second at 15. LeftInTheSameFrame loses its
// link by one frame, 6 against 7.
INSTANTIATE_TEST_SUITE_P(
    Presses, StoreWait,
    ::testing::Values(
        WaitCase{"MoreApps", {{0, "O_ouirapps"}}, {{7, "more"}}},
        WaitCase{"Promoted", {{0, "O_myad_click"}}, {{7, "promoted"}}},
        WaitCase{
            "SecondPressRestartsTheWait", {{0, "O_ouirapps"}, {5, "O_ouirapps"}}, {{12, "more"}}},
        WaitCase{"PressInTheLastFrameOfTheWait",
                 {{0, "O_myad_click"}, {6, "O_myad_click"}},
                 {{13, "promoted"}}},
        WaitCase{"PressesMoreThanTheWaitApart",
                 {{0, "O_ouirapps"}, {8, "O_ouirapps"}},
                 {{7, "more"}, {15, "more"}}},
        WaitCase{"BothButtonsWaitApart",
                 {{0, "O_ouirapps"}, {2, "O_myad_click"}, {4, "O_ouirapps"}},
                 {{9, "promoted"}, {11, "more"}}},
        // A menu button changes the screen 6 frames after its press: the waits end with it.
        WaitCase{"LeftInTheSameFrame", {{0, "O_ouirapps"}, {0, "O_highscores"}}, {}},
        WaitCase{"LeftWhilePromotedWaits", {{0, "O_newgame"}, {3, "O_myad_click"}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreWait, MoreAppsPressScalesTheButtonAndTheTapTargetStaysPut) {
    test::Rig r;
    r.run_to(menu_start + 20);
    const double target_scale = r.one("O_myad_click").xscale;
    r.press_kind("O_myad_click");
    r.press_kind("O_ouirapps");
    r.run(1);
    EXPECT_EQ(r.one("O_myad_click").xscale, target_scale);
    EXPECT_NEAR(r.one("O_ouirapps").xscale, 1.303, eps);  // pressed while growing
    // No interstitial and no screen change for a store press.
    r.run(20);
    EXPECT_EQ(r.world().current_screen(), r.context().screen("room_mm"));
    for (const auto& e : r.events("ad")) EXPECT_NE(e.data["call"], "interstitial_show");
}

struct LinkCase {
    const char* name;
    plat::PlatformKind platform;
    int code;
};

class OpenedLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(OpenedLinks, AreTheConfiguredFormsOfThePlatformsStore) {
    const LinkCase c = GetParam();
    test::Rig r({.platform = c.platform});
    r.run_to(menu_start + 20);
    r.press_kind("O_ouirapps");
    // Ten frames outlast the 7-frame wait, so the first link opens before the second button is
    // pressed and the order of the list is settled.
    r.run(10);
    r.press_kind("O_myad_click");
    r.run(10);
    // The expected links come from the case's code, not from the rig, so the platform's choice of
    // links is checked too.
    const shell::StoreLinks configured = shell::store_links_for(c.code);
    auto opened = links(r);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].second, configured.more_apps);
    EXPECT_EQ(opened[1].second, configured.promoted);
    // Every link the game opens is one the platform layer lets through.
    auto allowed = shell::all_store_links();
    for (const auto& [frame, url] : opened)
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), url), allowed.end()) << url;
}

INSTANTIATE_TEST_SUITE_P(Platforms, OpenedLinks,
                         ::testing::Values(LinkCase{"Android", plat::PlatformKind::android, 1},
                                           LinkCase{"Windows", plat::PlatformKind::windows, 1},
                                           LinkCase{"Linux", plat::PlatformKind::desktop_linux, 1},
                                           LinkCase{"Ios", plat::PlatformKind::ios, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
