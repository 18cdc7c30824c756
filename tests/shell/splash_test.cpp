// The splash frame by frame: the logo's fade, bounce and wink, its shadow, the rising
// caption, and the cover that starts the music and leads to the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/trace.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/rig.h"

namespace {

// Absolute tolerance for values that build up in fractional steps such as 0.03 or 0.2, whose
// binary sums drift slightly from the decimals in the tables. Values that must match to the last
// bit use EXPECT_EQ instead.
constexpr double eps = 1e-9;

// The logo's placed scale sets the length of its bounce.
test::RigOptions placed_at(double scale) {
    test::RigOptions o;
    // The lambda captures the scale by value because it outlives this call inside the returned
    // options. It edits the screen's placement list, so the logo has the new scale from frame 0.
    o.before_start = [scale](ctx::Context& ctx) {
        // Bound by reference: changing a copy would leave the world's own placement at its old
        // scale.
        for (eng::Placement& p : ctx.world.screen(ctx.screen("room_splash")).placed)
            if (p.kind == ctx.kind("splash_logo")) p.xscale = p.yscale = scale;
    };
    return o;
}

// One expected sample of the logo. In the tables go is 0 while it waits, 1 while it grows, 2 while
// it shrinks and 3 once it has settled. Rows are in rising frame order because one rig is advanced
// through them.
struct LogoAt {
    int frame;
    double scale;
    int go;
};

// The three frame numbers hang together: the wink comes 14 frames after the logo settles, the
// cover 46 frames after the wink, and the menu 39 frames after the cover. Placed at 0.7 the logo
// settles at 73, which gives 87, 133 and 172.
struct SplashCase {
    const char* name;
    double placed;
    int wink_at;   // frame timer 1's first firing
    int cover_at;  // frame timer 2: the cover is created
    int menu_at;   // the cover's 40th step goes to the menu
    std::vector<LogoAt> logo;
};

// The scale moves by 0.03 a frame. From 0.7 it grows seven times, in frames 60 to 66, up to 0.91,
// the first value past 0.9, and then needs seven steps down to reach 0.7 at frame 73. From 1.0 it
// takes ten steps down, in frames 61 to 70, so what follows comes three frames earlier.
const std::vector<SplashCase> splash_cases = {
    {"PlacedAtRestScale", 0.7, 87, 133, 172, {{0, 0.7, 0},   {1, 0.7, 0},   {59, 0.7, 0},
                                              {60, 0.73, 1}, {61, 0.76, 1}, {62, 0.79, 1},
                                              {63, 0.82, 1}, {64, 0.85, 1}, {65, 0.88, 1},
                                              {66, 0.91, 2}, {67, 0.88, 2}, {68, 0.85, 2},
                                              {69, 0.82, 2}, {70, 0.79, 2}, {71, 0.76, 2},
                                              {72, 0.73, 2}, {73, 0.7, 3},  {74, 0.7, 3},
                                              {100, 0.7, 3}, {133, 0.7, 3}, {171, 0.7, 3}}},
    // At 0.9 or more there is no growth: the shrinking starts in the frame of the whoosh.
    {"PlacedAtOne",
     1.0,
     84,
     130,
     169,
     {{0, 1, 0},
      {59, 1, 0},
      {60, 1, 2},
      {61, 0.97, 2},
      {62, 0.94, 2},
      {65, 0.85, 2},
      {69, 0.73, 2},
      {70, 0.7, 3},
      {71, 0.7, 3},
      {130, 0.7, 3},
      {168, 0.7, 3}}},
};

class Splash : public ::testing::TestWithParam<SplashCase> {
  protected:
    // Each test gets a fresh rig at frame 0. GetParam can be used in this initialiser because
    // gtest sets the parameter before it constructs the fixture.
    test::Rig r{placed_at(GetParam().placed)};
};

TEST_P(Splash, LogoBouncesAndSettlesAtExactlyRestScale) {
    for (const LogoAt& at : GetParam().logo) {
        r.run_to(at.frame);
        const eng::Entity& logo = r.one("splash_logo");
        EXPECT_NEAR(logo.xscale, at.scale, eps) << "frame " << at.frame;
        // Compared exactly, unlike the line above: both axes must hold the same value, rounding
        // included, or the logo would be distorted.
        EXPECT_EQ(logo.yscale, logo.xscale) << "frame " << at.frame;
        EXPECT_EQ(logo.value("go"), at.go) << "frame " << at.frame;
    }
    // Settled means exactly 0.7, not 0.7 give or take the steps' rounding.
    EXPECT_EQ(r.one("splash_logo").xscale, 0.7);
}

TEST_P(Splash, LogoFadesInOverTwentyFiveFramesWhateverItsScale) {
    for (int f = 0; f <= 40; ++f) {
        r.run_to(f);
        // The fade adds 0.04 a frame, so frame 24 expects 0.96 and frame 25 expects 1. The loop
        // goes on to frame 40 to show that alpha stays at 1 and does not overshoot.
        double expected = f >= 25 ? 1.0 : 0.04 * f;
        EXPECT_NEAR(r.one("splash_logo").alpha, expected, eps) << "frame " << f;
    }
}

TEST_P(Splash, WinkLastsFourteenFramesOnce) {
    const int wink = GetParam().wink_at;
    // Starts two frames early to see the logo before the wink and goes on to the cover's frame to
    // show that the wink does not repeat.
    for (int f = wink - 2; f <= GetParam().cover_at; ++f) {
        r.run_to(f);
        const eng::Entity& logo = r.one("splash_logo");
        // The range is half open: with the wink at 87, frames 87 to 100 are winking and frame 101
        // is back to picture 0 and angle 0.
        bool winking = f >= wink && f < wink + 14;
        EXPECT_EQ(logo.frame, winking ? 1 : 0) << "frame " << f;
        EXPECT_EQ(logo.angle, winking ? -8 : 0) << "frame " << f;
        EXPECT_EQ(logo.anim_speed, 0) << "frame " << f;
    }
}

TEST_P(Splash, SoundsAndScreensComeOnTheirFrames) {
    const SplashCase& c = GetParam();
    // The five extra frames let the screen count at the end catch a further screen change just
    // after the menu has started.
    r.run_to(c.menu_at + 5);
    struct Heard {
        std::int64_t frame;
        std::string name;
        int priority;
        bool loop;
        // Comparing the two vectors below needs this operator. That one comparison checks the
        // order, the number and the settings of the sounds together.
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    for (const auto& e : r.events("sound"))
        if (e.frame <= c.menu_at)
            heard.push_back({e.frame, e.data["name"].get<std::string>(),
                             e.data["priority"].get<int>(), e.data["loop"].get<bool>()});
    std::vector<Heard> expected = {{40, "snd_woosh_2", 0, false},
                                   {60, "snd_woosh_1", 0, false},
                                   {c.wink_at, "snd_wink", 0, false},
                                   {c.cover_at, "music_mm", 0, true}};
    EXPECT_EQ(heard, expected);
    auto screens = r.events("screen");
    ASSERT_GE(screens.size(), 2u);
    EXPECT_EQ(screens[0].frame, 0);
    EXPECT_EQ(screens[0].data["name"], "room_splash");
    EXPECT_EQ(screens[1].frame, c.menu_at);
    EXPECT_EQ(screens[1].data["name"], "room_mm");
    EXPECT_EQ(screens.size(), 2u);
}

TEST_P(Splash, CoverFadesInOverFortyStepsThenTheMenuStarts) {
    const SplashCase& c = GetParam();
    r.run_to(c.cover_at - 1);
    EXPECT_EQ(r.count("fade_in"), 0);
    // The loop checks 39 of the 40 steps, with alpha going from 0.025 to 0.975. The 40th step
    // falls on menu_at, 133 + 39 = 172 in the first case, where the screen has already changed and
    // there is no cover left to inspect.
    for (int k = 0; k < 39; ++k) {
        r.run_to(c.cover_at + k);
        ASSERT_EQ(r.count("fade_in"), 1) << "frame " << r.frame();
        const eng::Entity& cover = r.one("fade_in");
        EXPECT_EQ(cover.depth, -100);
        EXPECT_EQ(cover.x, 0);
        EXPECT_EQ(cover.y, 0);
        EXPECT_EQ(cover.xscale, 23);
        EXPECT_EQ(cover.yscale, 44);
        EXPECT_NEAR(cover.alpha, 0.025 * (k + 1), eps) << "frame " << r.frame();
    }
    r.run_to(c.menu_at);
    EXPECT_EQ(r.world().current_screen(), r.context().screen("room_mm"));
    EXPECT_EQ(r.count("fade_in"), 0);
}

INSTANTIATE_TEST_SUITE_P(Placements, Splash, ::testing::ValuesIn(splash_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- what the splash draws -------------------------------------------------------------------

struct ShadowCase {
    double placed;
    int frame;
    // With s as the logo's scale, the rows follow below = 100 + 150 * (s - 0.7) and shadow_xscale
    // = 0.9 + 1.5 * (s - 0.7). At 0.91 that gives 131.5 and 1.215. The shadow's alpha is 0.8 times
    // the logo's, so frame 10, where the logo is at 0.4, expects 0.32.
    double logo_scale, below, shadow_xscale, shadow_alpha;
};

class LogoShadow : public ::testing::TestWithParam<ShadowCase> {};

TEST_P(LogoShadow, FollowsTheLogosScaleAndAlpha) {
    const ShadowCase c = GetParam();
    test::Rig r(placed_at(c.placed));
    r.run_to(c.frame);
    const eng::Entity& logo = r.one("splash_logo");
    // Confirms the logo is at the scale the row was worked out for. Otherwise a change in the
    // bounce would show up as a wrong shadow.
    ASSERT_NEAR(logo.xscale, c.logo_scale, eps);
    test::RecordingCanvas canvas;
    r.world().draw(canvas);
    auto shadows = canvas.pictures_of(r.context().pic("spr_logo_shadow"));
    // Holds at frame 0 too: the shadow is drawn once even while its alpha is 0.
    ASSERT_EQ(shadows.size(), 1u);
    const test::DrawCall& s = shadows[0];
    EXPECT_EQ(s.x, logo.x);
    EXPECT_NEAR(s.y, logo.y + c.below, eps);
    EXPECT_NEAR(s.xscale, c.shadow_xscale, eps);
    // The height is fixed. Of the shadow's two scales, just the horizontal one follows the logo.
    EXPECT_EQ(s.yscale, 0.6);
    EXPECT_EQ(s.frame, 0);
    EXPECT_EQ(s.angle, 0);
    EXPECT_EQ(s.color, eng::black);
    EXPECT_NEAR(s.alpha, c.shadow_alpha, eps);
}

INSTANTIATE_TEST_SUITE_P(Scales, LogoShadow,
                         ::testing::Values(ShadowCase{0.7, 10, 0.7, 100, 0.9, 0.32},  // fading in
                                           ShadowCase{0.7, 30, 0.7, 100, 0.9, 0.8},
                                           ShadowCase{0.7, 66, 0.91, 131.5, 1.215, 0.8},  // peak
                                           ShadowCase{1.0, 30, 1.0, 145, 1.35, 0.8},
                                           ShadowCase{0.7, 0, 0.7, 100, 0.9, 0}));

TEST(SplashDrawing, WinkTiltsTheLogoButNotItsShadow) {
    test::Rig r;
    // Frame 90 lies inside the wink, which the logo's picture 1 and angle of -8 below confirm.
    r.run_to(90);
    test::RecordingCanvas canvas;
    r.world().draw(canvas);
    const eng::PictureId shadow = r.context().pic("spr_logo_shadow");
    const eng::PictureId logo = r.context().pic("S_splash_logo");
    std::vector<test::DrawCall> ours;
    // The filter keeps the order of the calls, so the index in ours tells which of the two was
    // drawn first.
    for (const auto& c : canvas.calls)
        if (c.picture == shadow || c.picture == logo) ours.push_back(c);
    ASSERT_EQ(ours.size(), 2u);
    EXPECT_EQ(ours[0].picture, shadow);  // the shadow goes under the logo
    EXPECT_EQ(ours[0].frame, 0);
    EXPECT_EQ(ours[0].angle, 0);
    EXPECT_EQ(ours[1].frame, 1);
    EXPECT_EQ(ours[1].angle, -8);
}

TEST(SplashDrawing, CoverIsDrawnOverEverythingAndCoversTheRoom) {
    test::Rig r;
    // Frame 150 is part way through the cover's fade, so the cover exists and the menu has not
    // started.
    r.run_to(150);
    test::RecordingCanvas canvas;
    r.world().draw(canvas);
    ASSERT_FALSE(canvas.calls.empty());
    const test::DrawCall& last = canvas.calls.back();
    EXPECT_EQ(last.picture, r.context().pic("S_fade_in"));
    auto box = r.world().bounds(r.one("fade_in"));
    ASSERT_TRUE(box);
    EXPECT_LE(box->left, 0);
    EXPECT_LE(box->top, 0);
    EXPECT_GE(box->right, 720);
    EXPECT_GE(box->bottom, 1280);
}

// risen is the distance above the starting place, positive upwards, since y grows downwards.
struct CaptionAt {
    int frame;
    double alpha, scale, risen;
    int go;
};

TEST(SplashCaption, InvisibleAndRisingThenFadesAndGrowsForTenSteps) {
    // The caption rises 0.2 a frame from the start, also while invisible: 171 * 0.2 = 34.2. From
    // frame 40 each of ten steps adds 0.1 to alpha and 0.04 to the scale, ending at 1 and 0.7 in
    // frame 49; the rise goes on after that.
    const std::vector<CaptionAt> table = {
        {0, 0, 0.3, 0, 0},     {1, 0, 0.3, 0.2, 0},     {39, 0, 0.3, 7.8, 0},
        {40, 0.1, 0.34, 8, 1}, {41, 0.2, 0.38, 8.2, 1}, {48, 0.9, 0.66, 9.6, 1},
        {49, 1, 0.7, 9.8, 1},  {50, 1, 0.7, 10, 1},     {171, 1, 0.7, 34.2, 1},
    };
    test::Rig r;
    // Copied before the first advance, because the entity's own y changes as it rises.
    const double start_y = r.one("splash_logo_txt").y;
    for (const CaptionAt& at : table) {
        r.run_to(at.frame);
        const eng::Entity& caption = r.one("splash_logo_txt");
        EXPECT_NEAR(caption.alpha, at.alpha, eps) << "frame " << at.frame;
        EXPECT_NEAR(caption.xscale, at.scale, eps) << "frame " << at.frame;
        EXPECT_EQ(caption.yscale, caption.xscale) << "frame " << at.frame;
        EXPECT_NEAR(start_y - caption.y, at.risen, eps) << "frame " << at.frame;
        EXPECT_EQ(caption.value("go"), at.go) << "frame " << at.frame;
    }
}

// ---- touches ---------------------------------------------------------------------------------

// Everything observable at the end of a frame: what the run did and the whole state.
std::vector<std::string> observe(test::Rig& r, int last, bool touch) {
    std::vector<std::string> out;
    int n = 0;
    for (int f = 1; f <= last; ++f) {
        if (touch) {
            // A tap somewhere new every frame, over a grid that covers the whole room.
            double x = 20 + (n % 9) * 85, y = 20 + (n / 9 % 16) * 80;
            // The grid has 9 columns, x from 20 to 700, and 16 rows, y from 20 to 1220. After 144
            // taps it starts again from the first point.
            ++n;
            // The press comes before the frame is run and the release after it, so the touch is
            // held through the step.
            r.press(x, y);
            r.run(1);
            r.release(x, y);
        } else {
            r.run(1);
        }
        // One string per frame, so the index of the first differing element tells in which frame
        // the runs parted.
        out.push_back(app::global_json(r.context()).dump() +
                      app::entities_json(r.context()).dump());
    }
    // The trace comes after the states, so an additional event in one run also makes the vectors
    // differ in length.
    for (const auto& rec : r.recorder().records())
        out.push_back(std::to_string(rec.frame) + rec.event + rec.data.dump());
    return out;
}

TEST(SplashTouches, ChangeNothing) {
    test::Rig quiet, touched;
    // Both runs last 172 frames, long enough to reach the menu, so the taps span the whole splash
    // and the change of screen.
    EXPECT_EQ(observe(quiet, 172, false), observe(touched, 172, true));
    EXPECT_EQ(touched.world().current_screen(), touched.context().screen("room_mm"));
}

}  // namespace
