// The high-score screen's text and drop shadows, and the menu logo's bob between its two
// markers, including the placements that break the bob.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/recording_canvas.h"
#include "tests/support/rig.h"

namespace {

// The three numbers go into the rig's stored values under the score keys before the rig is built,
// so a test starts with this list already in place.
test::RigOptions with_scores(double h1, double h2, double h3) {
    test::RigOptions o;
    o.stored = {{"ozu.ini/ozu/highscore1", h1},
                {"ozu.ini/ozu/highscore2", h2},
                {"ozu.ini/ozu/highscore3", h3}};
    return o;
}

// h1 to h3 are stored as numbers; shown holds the text expected for each, in the order the lines
// are drawn.
struct ScoresCase {
    double h1, h2, h3;
    std::vector<std::string> shown;
};

class ScoreText : public ::testing::TestWithParam<ScoresCase> {};

TEST_P(ScoreText, ThreeCentredWhiteLinesOfDigits) {
    const ScoresCase c = GetParam();
    test::Rig r(with_scores(c.h1, c.h2, c.h3));
    // Frame 172 is the same number that menu_test.cpp uses as its menu start. The O_highscores
    // button must exist by then for the tap to land.
    r.run_to(172);
    r.tap_kind("O_highscores");
    // The button changes the screen 6 frames after the frame of the press, as menu_test.cpp
    // checks, so 10 frames are enough to arrive.
    r.run(10);
    ASSERT_EQ(r.world().current_screen(), r.context().screen("room_highscores"));
    test::RecordingCanvas canvas;
    r.world().draw(canvas);
    auto texts = canvas.texts();
    // This has to stop the test on failure, because the loop below indexes three entries.
    ASSERT_EQ(texts.size(), 3u);
    // The lines stand 146 apart: 455, then 601, then 747.
    const double tops[] = {455, 601, 747};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(texts[i].text, c.shown[i]);
        EXPECT_EQ(texts[i].x, 422);
        EXPECT_EQ(texts[i].y, tops[i]);
        EXPECT_EQ(texts[i].halign, eng::HAlign::center);
        EXPECT_EQ(texts[i].valign, eng::VAlign::top);
        EXPECT_EQ(texts[i].font, r.context().font("font_highscores"));
        EXPECT_EQ(texts[i].color, eng::white);
        EXPECT_EQ(texts[i].alpha, 1);
    }
}

// A zero score still prints as "0", and a tie keeps both lines. The 1234567 case has seven digits,
// where default stream formatting of a double would give 1.23457e+06, so it holds the screen to
// plain digits.
INSTANTIATE_TEST_SUITE_P(Lists, ScoreText,
                         ::testing::Values(ScoresCase{0, 0, 0, {"0", "0", "0"}},
                                           ScoresCase{9, 4, 0, {"9", "4", "0"}},
                                           ScoresCase{12, 12, 3, {"12", "12", "3"}},
                                           ScoresCase{1234567, 100, 10, {"1234567", "100", "10"}}));

TEST(ScoreText, ShowsTheListAsItStandsNotAsItWasRead) {
    test::Rig r(with_scores(5, 3, 2));
    r.run_to(172);
    // Storage still holds 5 as the best score. Index 1 is the top line, so seeing "8" there proves
    // that the screen draws from the live list and does not go back to the stored one.
    r.g().highscore[1] = 8;  // entered by a game since start-up
    r.enter("room_highscores");
    test::RecordingCanvas canvas;
    r.world().draw(canvas);
    ASSERT_EQ(canvas.texts().size(), 3u);
    EXPECT_EQ(canvas.texts()[0].text, "8");
}

TEST(ScoreText, IsDrawnInFrontOfTheBoard) {
    test::Rig r;
    r.enter("room_highscores");
    test::RecordingCanvas canvas;
    r.world().draw(canvas);
    const eng::PictureId board = r.context().pic("S_highscore_board");
    // Calls are recorded in drawing order, so a higher index means further in front. first_text
    // starts one past the end so that the first text call found lowers it, while last_board moves
    // up with each board call.
    std::size_t last_board = 0, first_text = canvas.calls.size();
    for (std::size_t i = 0; i < canvas.calls.size(); ++i) {
        if (canvas.calls[i].picture == board) last_board = i;
        if (canvas.calls[i].what == test::DrawCall::What::text)
            first_text = std::min(first_text, i);
    }
    EXPECT_LT(last_board, first_text);
}

// The offset applies to x and y alike, so the shadow falls down and to the right of its entity.
struct ShadowCase {
    const char* kind;
    double offset;
};

class DropShadow : public ::testing::TestWithParam<ShadowCase> {};

TEST_P(DropShadow, FrameZeroAtScaleOneBlackBeforeTheEntity) {
    const ShadowCase c = GetParam();
    test::Rig r;
    r.enter("room_highscores");
    eng::Entity& e = r.one(c.kind);
    // Scaled, turned and showing its second frame: the shadow takes none of it.
    const eng::PictureId two_frames = r.context().pic("S_myad_txt");
    // Frame index 1 is the second frame. Giving the entity this picture also lets pictures_of pick
    // out its two calls from everything else drawn on the screen.
    r.world().set_picture(e, two_frames, 1, 0);
    e.xscale = 1.4;
    e.yscale = 0.7;
    e.angle = 30;
    test::RecordingCanvas canvas;
    r.world().draw(canvas);
    auto calls = canvas.pictures_of(two_frames);
    // One call is the shadow and one the entity. The shadow has to be the first, or it would cover
    // what casts it.
    ASSERT_EQ(calls.size(), 2u);
    const test::DrawCall& shadow = calls[0];
    EXPECT_EQ(shadow.frame, 0);
    EXPECT_EQ(shadow.x, e.x + c.offset);
    EXPECT_EQ(shadow.y, e.y + c.offset);
    EXPECT_EQ(shadow.xscale, 1);
    EXPECT_EQ(shadow.yscale, 1);
    EXPECT_EQ(shadow.angle, 0);
    EXPECT_EQ(shadow.color, eng::black);
    EXPECT_EQ(shadow.alpha, 0.25);
    // Drawing the shadow must leave the entity's own frame, scale, angle and colour as they were
    // set.
    const test::DrawCall& self = calls[1];
    EXPECT_EQ(self.frame, 1);
    EXPECT_EQ(self.x, e.x);
    EXPECT_EQ(self.y, e.y);
    EXPECT_EQ(self.xscale, 1.4);
    EXPECT_EQ(self.yscale, 0.7);
    EXPECT_EQ(self.angle, 30);
    EXPECT_EQ(self.color, eng::white);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DropShadow,
                         ::testing::Values(ShadowCase{"highscore_board", 7},
                                           ShadowCase{"O_first_step", 6}));

// ---- the logo's bob ------------------------------------------------------------------------

constexpr double up = 90, down = 270;

// The comparisons are strict, so boxes that merely share an edge do not touch: a logo whose top is
// at 98 is clear of a marker whose bottom is at 98.
bool touches_a_marker(test::Rig& r, const eng::Entity& logo) {
    auto a = r.world().bounds(logo);
    for (eng::Entity* m : r.all("O_red_dot_for_logo_movment")) {
        auto b = r.world().bounds(*m);
        if (a->left < b->right && b->left < a->right && a->top < b->bottom && b->top < a->bottom)
            return true;
    }
    return false;
}

// The menu with the logo set off in a chosen direction.
test::Rig& menu_with_logo_going(test::Rig& r, double direction) {
    r.enter("room_mm");
    // Entering the menu picks up or down by chance, so the direction can only be fixed after the
    // entry.
    r.one("O_logo").direction = direction;
    return r;
}

class LogoBob : public ::testing::TestWithParam<double> {};

TEST_P(LogoBob, ReversesOncePerContactAndBobsBetweenTheMarkers) {
    test::Rig r;
    menu_with_logo_going(r, GetParam());
    // This is a reference to the live entity, so its y and direction change with each run call;
    // the values to compare against are copied out.
    const eng::Entity& logo = r.one("O_logo");
    const double start = logo.y;
    ASSERT_FALSE(touches_a_marker(r, logo));
    std::vector<std::int64_t> reversals;
    std::vector<double> turning_points;
    double y = logo.y, direction = logo.direction;
    // 400 frames at 0.6 px make 240 px of travel, and the four reversals asked for below must fit
    // into that.
    for (int f = 0; f < 400; ++f) {
        r.run(1);
        // The step is a full 0.6 px in the frame of a reversal too: the logo moves into contact
        // first and is turned afterwards, so the new direction shows in the next step.
        EXPECT_NEAR(std::fabs(logo.y - y), 0.6, 1e-9) << "frame " << r.frame();
        EXPECT_EQ(logo.x, 360);
        EXPECT_EQ(logo.speed, 0.6);
        bool reversed = logo.direction != direction;
        // A reversal comes exactly in the frames of contact, and contact lasts one frame.
        EXPECT_EQ(reversed, touches_a_marker(r, logo)) << "frame " << r.frame();
        if (reversed) {
            reversals.push_back(r.frame());
            turning_points.push_back(logo.y);
        }
        y = logo.y;
        direction = logo.direction;
    }
    ASSERT_GE(reversals.size(), 4u);
    // It meets the two markers in turn, at the same two points, at a steady rhythm.
    const std::int64_t gap = reversals[2] - reversals[1];
    // Starting at 2 gives every entry a turning point two back to compare with, which is the
    // previous contact with the same marker.
    for (std::size_t i = 2; i < reversals.size(); ++i) {
        EXPECT_EQ(reversals[i] - reversals[i - 1], gap);
        EXPECT_NEAR(turning_points[i], turning_points[i - 2], 1e-6);
    }
    // This ties the distance between the markers' turning points to the rhythm; a gap of 50
    // frames, for example, would mean 30 px.
    EXPECT_NEAR(std::fabs(turning_points[1] - turning_points[0]), gap * 0.6, 1e-6);
    // The first contact is with the marker in the direction it set off in.
    EXPECT_EQ(turning_points[0] < start, GetParam() == up);
}

INSTANTIATE_TEST_SUITE_P(Directions, LogoBob, ::testing::Values(up, down));

TEST(LogoBob, StartsUpAboutHalfTheTime) {
    test::Rig r;
    int ups = 0, entries = 400;
    for (int i = 0; i < entries; ++i) {
        r.enter("room_mm");
        const double d = r.one("O_logo").direction;
        ASSERT_TRUE(d == up || d == down);
        ups += d == up;
    }
    // For a fair choice over 400 entries the mean is 200 and the standard deviation 10, so the
    // limits of 160 and 240 lie four deviations out.
    EXPECT_GT(ups, entries * 0.4);
    EXPECT_LT(ups, entries * 0.6);
}

// Moves the logo's placement, and the markers' (nullptr leaves them alone).
test::RigOptions logo_placed(double logo_y, const std::vector<double>* marker_ys) {
    test::RigOptions o;
    // The hook captures the pointer and not the vector, so the caller's list must still exist when
    // the rig runs the hook.
    o.before_start = [logo_y, marker_ys](ctx::Context& ctx) {
        auto& placed = ctx.world.screen(ctx.screen("room_mm")).placed;
        const eng::KindId marker = ctx.kind("O_red_dot_for_logo_movment");
        // The room's own markers are dropped only when a replacement list is given; an empty list
        // therefore leaves the menu with no markers at all.
        std::erase_if(placed,
                      [&](const eng::Placement& p) { return marker_ys && p.kind == marker; });
        for (eng::Placement& p : placed)
            if (p.kind == ctx.kind("O_logo")) p.y = logo_y;
        if (marker_ys)
            for (double y : *marker_ys) placed.push_back({marker, 360, y, 1, 1, 0, true});
    };
    return o;
}

TEST(LogoBob, PlacedTouchingAMarkerItMovesTowardItJittersInPlace) {
    // The logo is 240 high about its centre and the marker 16 about its own: they overlap
    // by 2 px at the start.
    const std::vector<double> markers = {100, 900};
    // The centre is at 226, so the logo's top is at 106 and the upper marker's bottom at 108. A
    // 0.6 px step down cannot clear that 2 px overlap, so contact holds in every frame and each
    // frame turns the logo again. The marker at 900 is far out of reach.
    test::Rig r(logo_placed(100 + 8 + 120 - 2, &markers));
    menu_with_logo_going(r, up);
    const eng::Entity& logo = r.one("O_logo");
    const double start = logo.y;
    ASSERT_TRUE(touches_a_marker(r, logo));
    for (int f = 1; f <= 120; ++f) {
        r.run(1);
        // Odd frames end 0.6 px above the start and even frames back on it.
        EXPECT_NEAR(logo.y, f % 2 == 1 ? start - 0.6 : start, 1e-9) << "frame " << f;
        EXPECT_EQ(logo.direction, f % 2 == 1 ? down : up) << "frame " << f;
    }
}

TEST(LogoBob, WithNoMarkerInItsWayItLeavesTheScreenForGood) {
    const std::vector<double> only_above = {90};
    test::Rig r(logo_placed(400, &only_above));
    menu_with_logo_going(r, down);
    const eng::Entity& logo = r.one("O_logo");
    const double start = logo.y;
    // The logo's top passes 1280 once its centre reaches 1400. From 400 that is 1000 px, or 1666
    // whole frames, and the 10 extra bring the centre to 1405.6 and the top to 1285.6.
    int frames = static_cast<int>((1280 + 120 - start) / 0.6) + 10;
    r.run(frames);
    EXPECT_EQ(logo.direction, down);
    EXPECT_NEAR(logo.y, start + 0.6 * frames, 1e-6);
    auto box = r.world().bounds(logo);
    EXPECT_GE(box->top, 1280);
    // Another 600 frames would carry it 360 px further; the direction must still be down, with
    // nothing turning it round.
    r.run(600);
    EXPECT_EQ(logo.direction, down);
}

}  // namespace
