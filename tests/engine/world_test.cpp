// The runtime's rules: frame order, timers, kind changes, screen changes, collisions and
// drawing, on small made-up kinds.
#include "engine/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/numbers.h"
#include "tests/support/recording_canvas.h"

namespace {

using eng::Entity;
using eng::World;

// Two square pictures: a 10 × 10 box with its origin at the top left, and a 4 × 4 dot with
// its origin at the centre; a three-frame picture for animations.
eng::AssetCatalog make_assets() {
    eng::AssetCatalog a;
    a.add_picture({"box", 1, 10, 10, 0, 0, {0, 0, 10, 10}, ""});
    a.add_picture({"dot", 1, 4, 4, 2, 2, {0, 0, 4, 4}, ""});
    a.add_picture({"strip", 3, 8, 8, 0, 0, {0, 0, 8, 8}, ""});
    return a;
}

// Members are initialised in the order declared, which matters here: the world is built from the
// assets, and the two screens are defined through the world.
struct Fixture : ::testing::Test {
    eng::AssetCatalog assets = make_assets();
    World w{assets};
    std::vector<std::string> log;
    eng::ScreenId room = w.define_screen("room", 720, 1280);
    eng::ScreenId other = w.define_screen("other", 720, 1280);

    eng::KindId kind(const std::string& name, const char* picture = "box") {
        return w.define_kind(name, assets.picture(picture));
    }
    // Prefixes the current frame, so one comparison of the log checks both the order of events and
    // when each happened: "6:b.timer0" is a handler run in frame 6.
    void note(const std::string& s) { log.push_back(std::to_string(w.frame()) + ":" + s); }
    void start() { w.start(room); }
    void run(int n) {
        for (int i = 0; i < n; ++i) w.run_frame();
    }
};

// ---- timers --------------------------------------------------------------------------------

struct TimerCase {
    int set_at;    // frame the timer is set (0: creation)
    int frames;    // count given
    int reset_at;  // frame it is set again, or -1
    int reset_frames;
    int expected_fire;  // frame it fires, or -1
};

// Fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class TimerTest : public Fixture, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTest, FiresOnceAtTheLastSetting) {
    const TimerCase c = GetParam();
    eng::KindId k = kind("k");
    std::vector<std::int64_t> fired;
    w.kind(k).timers[3] = [&](Entity&) { fired.push_back(w.frame()); };
    w.kind(k).step = [&](Entity& e) {
        // Steps begin in frame 1, so a set_at of 0 never matches here and is left to the create
        // handler below.
        if (w.frame() == c.set_at) w.set_timer(e, 3, c.frames);
        if (w.frame() == c.reset_at) w.set_timer(e, 3, c.reset_frames);
    };
    w.screen(room).place(k, 0, 0);
    // Still in time although the entity is already placed: create handlers of placed entities run
    // from start().
    if (c.set_at == 0) w.kind(k).create = [&](Entity& e) { w.set_timer(e, 3, c.frames); };
    start();
    run(40);
    if (c.expected_fire < 0)
        EXPECT_TRUE(fired.empty());
    else
        EXPECT_EQ(fired, std::vector<std::int64_t>{c.expected_fire});
}

// A timer fires at the frame it was last set plus its count: 0 + 2 = 2, 5 + 7 = 12, and when set
// again in frame 9 with 7, 9 + 7 = 16 in place of 12. The 40 frames run go well past these, so a
// second firing would show.
INSTANTIATE_TEST_SUITE_P(Cases, TimerTest,
                         ::testing::Values(TimerCase{0, 2, -1, 0, 2},    // set at creation
                                           TimerCase{5, 7, -1, 0, 12},   // set in a step
                                           TimerCase{5, 7, 9, 7, 16},    // restarted while pending
                                           TimerCase{5, 7, 9, 3, 12},    // restart can shorten
                                           TimerCase{5, 7, 9, 0, -1}));  // zero cancels

TEST_F(Fixture, TimerDiesWithItsEntity) {
    eng::KindId k = kind("k");
    int fired = 0;
    w.kind(k).create = [&](Entity& e) { w.set_timer(e, 0, 5); };
    w.kind(k).timers[0] = [&](Entity&) { ++fired; };
    w.kind(k).step = [&](Entity& e) {
        // The timer set in frame 0 is due in frame 5, so it is still pending here, and the run to
        // frame 10 passes the moment it would have fired.
        if (w.frame() == 2) w.destroy(e);
    };
    w.screen(room).place(k, 0, 0);
    start();
    run(10);
    EXPECT_EQ(fired, 0);
}

TEST_F(Fixture, TimerHandlerMayArmItselfAgain) {
    eng::KindId k = kind("k");
    std::vector<std::int64_t> fired;
    w.kind(k).create = [&](Entity& e) { w.set_timer(e, 1, 13); };
    w.kind(k).timers[1] = [&](Entity& e) {
        fired.push_back(w.frame());
        // Set from inside its own handler, the timer counts from the frame it fires in: 13, 13 +
        // 13 = 26, 26 + 13 = 39. The next would be 52, past the 40 frames run.
        w.set_timer(e, 1, 13);
    };
    w.screen(room).place(k, 0, 0);
    start();
    run(40);
    EXPECT_EQ(fired, (std::vector<std::int64_t>{13, 26, 39}));
}

// ---- kind changes --------------------------------------------------------------------------

struct ChangeCase {
    bool new_kind_has_timer;
    bool run_create;
    std::vector<std::string> expected;
};

class KindChangeTest : public Fixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(KindChangeTest, KeepsStateAndPendingTimers) {
    const ChangeCase c = GetParam();
    eng::KindId a = kind("a");
    eng::KindId b = kind("b", "dot");
    w.kind(a).create = [&](Entity& e) {
        // Due in frame 6, so it is still pending when the kind changes in frame 2. It then runs
        // the handler of the kind the entity has when it fires, which is why a.timer0 appears in
        // no expected log.
        w.set_timer(e, 0, 6);
        e.set("go", 3);
    };
    w.kind(a).timers[0] = [&](Entity&) { note("a.timer0"); };
    w.kind(b).create = [&](Entity&) { note("b.create"); };
    if (c.new_kind_has_timer) w.kind(b).timers[0] = [&](Entity&) { note("b.timer0"); };
    w.kind(a).step = [&](Entity& e) {
        if (w.frame() != 2) return;
        e.hidden = true;
        e.speed = 1;
        e.direction = 0;
        e.xscale = 0.8;
        e.frame = 0;
        w.change_kind(e, b, c.run_create);
    };
    w.screen(room).place(a, 100, 50);
    start();
    run(10);
    EXPECT_EQ(log, c.expected);
    Entity& e = *w.all_of(b).at(0);
    EXPECT_TRUE(e.hidden);
    EXPECT_DOUBLE_EQ(e.xscale, 0.8);
    EXPECT_DOUBLE_EQ(e.value("go"), 3);
    EXPECT_DOUBLE_EQ(e.speed, 1);
    // Motion follows the steps within a frame, so the speed set in frame 2's step already moves
    // the entity in that frame: nine moves, from 100 to 109.
    EXPECT_DOUBLE_EQ(e.x, 100 + 9);  // moved 1 px in each of frames 2..10
    EXPECT_EQ(e.picture, assets.picture("dot"));
    EXPECT_TRUE(w.all_of(a).empty());
}

// run_create decides the entry of frame 2, and b's own timer handler the one of frame 6. Without
// that handler the timer runs out silently; a's is not used in its place.
INSTANTIATE_TEST_SUITE_P(Cases, KindChangeTest,
                         ::testing::Values(ChangeCase{true, false, {"6:b.timer0"}},
                                           ChangeCase{true, true, {"2:b.create", "6:b.timer0"}},
                                           ChangeCase{
                                               false, false, {}},  // the new kind has no such timer
                                           ChangeCase{false, true, {"2:b.create"}}));

TEST_F(Fixture, ActingOnAKindReachesOnlyThatKind) {
    eng::KindId a = kind("a");
    eng::KindId b = kind("b");
    eng::KindId c = kind("c");
    w.kind(c).create = [&](Entity&) { note("c.create"); };
    w.screen(room).place(a, 0, 0);
    w.screen(room).place(b, 0, 0);
    w.screen(room).place(a, 0, 0);
    start();
    // Switching a into c does not reach b, nor the entities that became c during the act.
    int reached = 0;
    // Each callback takes its entity out of kind a while the walk over a is still going on. Both
    // must be reached once all the same, with b, placed between them, left alone.
    w.for_each(a, [&](Entity& e) {
        ++reached;
        w.change_kind(e, c, true);
    });
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(w.count(c), 2);
    EXPECT_EQ(w.count(b), 1);
    EXPECT_FALSE(w.exists(a));
}

// ---- screens -------------------------------------------------------------------------------

TEST_F(Fixture, ScreenStartOrderIsCreationThenCodeThenScreenStart) {
    eng::KindId a = kind("a");
    eng::KindId b = kind("b");
    for (auto [k, n] : {std::pair{a, "a"}, std::pair{b, "b"}}) {
        // The handlers run later, from start(), when the loop variables are gone, so each lambda
        // keeps its own copy of the name. The copy also gets round n being a structured binding,
        // which a lambda cannot capture before C++20.
        std::string name = n;
        w.kind(k).create = [this, name](Entity&) { note(name + ".create"); };
        w.kind(k).screen_start = [this, name](Entity&) { note(name + ".start"); };
        w.screen(room).place(k, 0, 0);
    }
    w.screen(room).creation_code = [&] { note("code"); };
    start();
    EXPECT_EQ(log, (std::vector<std::string>{"0:a.create", "0:b.create", "0:code", "0:a.start",
                                             "0:b.start"}));
}

TEST_F(Fixture, ScreenChangeTakesEffectWhenTheHandlerEnds) {
    eng::KindId first = kind("first");
    eng::KindId second = kind("second");
    eng::KindId placed = kind("placed");
    w.kind(first).step = [&](Entity& e) {
        if (w.frame() != 3) return;
        // Only asks for the change. The handler goes on with its entity alive and current_screen()
        // still giving room's id, 0; the old screen's entities are removed once it returns.
        w.goto_screen(other);
        e.set("after", 1);  // the handler runs to its end on a living entity
        note("first.after-goto " + std::to_string(w.current_screen()));
    };
    w.kind(second).step = [&](Entity&) { note("second.step"); };
    w.kind(placed).create = [&](Entity&) { note("placed.create"); };
    w.kind(placed).step = [&](Entity&) { note("placed.step"); };
    w.screen(room).place(first, 0, 0);
    w.screen(room).place(second, 0, 0);
    w.screen(other).place(placed, 0, 0);
    std::vector<std::string> started;
    w.on_screen_start = [&](eng::ScreenId id) { started.push_back(w.screen(id).name); };
    start();
    run(2);
    // Drops the second.step entries of frames 1 and 2, so the log below holds frames 3 and 4
    // alone.
    log.clear();
    run(2);
    // Frame 3: the change happens after first's step; second's step and the new screen's
    // steps wait for the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"3:first.after-goto 0", "3:placed.create",
                                             "4:placed.step"}));
    EXPECT_EQ(started, (std::vector<std::string>{"room", "other"}));
    EXPECT_EQ(w.entities().size(), 1u);
}

TEST_F(Fixture, RestartRemovesCreatedEntitiesAndTheirTimers) {
    eng::KindId placed = kind("placed");
    eng::KindId made = kind("made");
    int fired = 0;
    w.kind(made).create = [&](Entity& e) { w.set_timer(e, 0, 3); };
    w.kind(made).timers[0] = [&](Entity&) { ++fired; };
    w.kind(placed).step = [&](Entity& e) {
        // The timer of 3 set at this creation would be due in frame 4. The restart in frame 2
        // removes the entity before that, and the run to frame 8 passes the due frame.
        if (w.frame() == 1) w.create(made, 0, 0);
        if (w.frame() == 2) {
            e.set("was", 1);
            w.restart_screen();
        }
    };
    w.screen(room).place(placed, 5, 5);
    start();
    run(8);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(w.count(made), 0);
    EXPECT_EQ(w.all_of(placed).at(0)->value("was"), 0);  // a fresh placed entity
}

// ---- the frame's order ---------------------------------------------------------------------

TEST_F(Fixture, FrameOrderIsTimersInputsStepsMotionCollisionsLeavingAnimation) {
    eng::KindId k = kind("k", "strip");
    eng::KindId wall = kind("wall");
    eng::KindId spawned = kind("spawned");
    w.kind(k).create = [&](Entity& e) {
        w.set_timer(e, 0, 1);
        e.anim_speed = 1;
        // It stands still until the press gives it speed, so the x in a log entry tells on which
        // side of the first motion it came: 0 in the timer and the step, 20 in the collision.
        e.speed = 0;
    };
    w.kind(k).timers[0] = [&](Entity& e) {
        note("timer x=" + std::to_string(static_cast<int>(e.x)));
        w.create(spawned, 500, 500);
    };
    w.kind(spawned).step = [&](Entity&) { note("spawned.step"); };
    w.kind(k).press = [&](Entity& e) {
        note("press");
        e.speed = 20;
        e.direction = 0;
    };
    w.kind(k).step = [&](Entity& e) { note("step x=" + std::to_string(static_cast<int>(e.x))); };
    w.kind(k).on_collision(wall, [&](Entity& e, Entity&) {
        note("collide x=" + std::to_string(static_cast<int>(e.x)));
    });
    w.kind(k).animation_end = [&](Entity&) { note("animation end"); };
    w.screen(room).place(k, 0, 0);
    // Only the end of frame 1's motion touches the wall, which covers 25 to 35: the 8 px picture
    // covers 0 to 8 at first, 20 to 28 after one move and 40 to 48 after two. So one collision is
    // logged.
    w.screen(room).place(wall, 25, 0);
    start();
    w.run_frame([](World&) { return std::vector<eng::Input>{{eng::Input::Type::press, 3, 3}}; });
    run(2);
    // The collision sees the position after the frame's motion (20, not 0).
    EXPECT_EQ(log,
              (std::vector<std::string>{"1:timer x=0", "1:press", "1:step x=0", "1:spawned.step",
                                        "1:collide x=20", "2:step x=20", "2:spawned.step",
                                        "3:step x=40", "3:spawned.step", "3:animation end"}));
}

TEST_F(Fixture, AKindTakenBeforeManyMoreDefinitionsIsStillTheKind) {
    // Kept across 2000 more definitions, this reference stays good only if the world stores kinds
    // where growth does not move them. A plain growing vector would leave it dangling, and the
    // step handler set through it below would not reach the kind.
    eng::Kind& first = w.kind(kind("first"));
    for (int i = 0; i < 2000; ++i) kind("more" + std::to_string(i));
    first.step = [&](Entity&) { note("step"); };
    EXPECT_EQ(&first, &w.kind(w.kind_id("first")));
    w.screen(room).place(w.kind_id("first"), 0, 0);
    start();
    run(1);
    EXPECT_EQ(log, std::vector<std::string>{"1:step"});
}

// Collisions of things created in the frame, before its motion: the whole first step counts,
// since nothing tested where they started. Boxes are 10 px wide with the origin at the left.
struct FirstStepCase {
    const char* what;
    double a_x, a_speed, b_x, b_speed;  // both move left; a is created in the frame
    // When false, b is created before frame 1 and has made two moves by the end of frame 2, while
    // a, created in frame 2, has made one.
    bool b_created_too;
    bool touch;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FirstStepCase; otherwise a failing case is shown as raw bytes.
void PrintTo(const FirstStepCase& c, std::ostream* os) {
    *os << c.what;
}

class FirstStepTest : public Fixture, public ::testing::WithParamInterface<FirstStepCase> {};

TEST_P(FirstStepTest, SeesTheWholeFirstStep) {
    const FirstStepCase c = GetParam();
    eng::KindId a = kind("a"), b = kind("b"), spawner = kind("spawner");
    int touched = 0;
    w.kind(a).on_collision(b, [&](Entity&, Entity&) { ++touched; });
    auto send = [&](eng::KindId k, double x, double speed) {
        Entity& e = w.create(k, x, 0);
        e.speed = speed;
        e.direction = 180;
    };
    // Timers come first in a frame, so what is sent here still gets its first motion and collision
    // test in frame 2.
    w.kind(spawner).timers[0] = [&](Entity&) {
        if (c.b_created_too) send(b, c.b_x, c.b_speed);
        send(a, c.a_x, c.a_speed);
    };
    w.kind(spawner).create = [&](Entity& e) { w.set_timer(e, 0, 2); };
    w.screen(room).place(spawner, 500, 500);
    start();
    if (!c.b_created_too) send(b, c.b_x, c.b_speed);
    run(2);
    EXPECT_EQ(touched > 0, c.touch) << c.what;
    run(3);  // later steps are tested at their ends only
    EXPECT_EQ(touched, c.touch ? 1 : 0) << c.what;
}

// In the first case both boxes cover 100 to 110, then 80 to 90 and 92 to 102, so only the start
// overlaps. In the third, a goes from 100 to 60 across b at 75 to 85 and overlaps it at neither
// end. In the last, b has already gone from 80 to 60 when a appears, and ends at 40 with a at 92.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstStepTest,
    ::testing::Values(
        FirstStepCase{"sent together, apart after one step", 100, 20, 100, 8, true, true},
        FirstStepCase{"created over a standing thing, off it after one step", 100, 30, 105, 0,
                      false, true},
        FirstStepCase{"passes through a standing thing in one step", 100, 40, 75, 0, false, true},
        FirstStepCase{"never near", 100, 20, 300, 8, true, false},
        FirstStepCase{"behind a faster thing sent earlier", 100, 8, 80, 20, false, false}));

TEST_F(Fixture, LeavingTheScreenFiresOnceWhenWhollyOutside) {
    eng::KindId k = kind("k");
    std::vector<std::int64_t> left;
    w.kind(k).create = [](Entity& e) {
        e.speed = 4;
        e.direction = 180;
    };
    w.kind(k).leave = [&](Entity&) { left.push_back(w.frame()); };
    w.screen(room).place(k, 6, 100);
    start();
    // Runs six frames past the exit in frame 4, to show that leave is not repeated while the
    // entity stays outside.
    run(10);
    // x goes 2, -2, -6, -10: the 10 px box is wholly outside once x <= -10.
    EXPECT_EQ(left, std::vector<std::int64_t>{4});
}

TEST_F(Fixture, APressReachesEveryEntityUnderThePointThatTakesPresses) {
    eng::KindId k = kind("k");
    eng::KindId deaf = kind("deaf");
    int presses = 0;
    w.kind(k).press = [&](Entity&) { ++presses; };
    w.screen(room).place(k, 0, 0);
    w.screen(room).place(k, 5, 5);
    w.screen(room).place(k, 50, 50);
    // Placed last and under the point too, it must not keep the press from the others. The point
    // (7, 7) lies in the boxes at 0 to 10 and 5 to 15, not in the one at 50.
    w.screen(room).place(deaf, 0, 0);
    start();
    w.run_frame([](World&) { return std::vector<eng::Input>{{eng::Input::Type::press, 7, 7}}; });
    EXPECT_EQ(presses, 2);
}

// ---- drawing -------------------------------------------------------------------------------

TEST_F(Fixture, DrawingSkipsHiddenEntitiesAndPutsSmallerDepthsInFront) {
    eng::KindId k = kind("k");
    eng::KindId custom = kind("custom");
    w.kind(custom).draw = [&](Entity& e, eng::Canvas& c) {
        c.text(0, "custom", e.x, e.y, eng::HAlign::left, eng::VAlign::top, eng::white, 1);
    };
    w.screen(room).place(k, 1, 0, 1, 5);
    w.screen(room).place(k, 2, 0, 1, -5);
    w.screen(room).place(custom, 3, 0, 1, 0);
    w.screen(room).place(k, 4, 0, 1, 10);
    start();
    w.all_of(k)[2]->hidden = true;  // the one at x 4
    test::RecordingCanvas canvas;
    w.draw(canvas);
    std::vector<double> xs;
    // Each entity has its own x, so the x values are enough to tell the order: depth 5, then 0,
    // then -5, the last drawn being in front.
    for (const auto& c : canvas.calls) xs.push_back(c.x);
    EXPECT_EQ(xs, (std::vector<double>{1, 3, 2}));
}

TEST_F(Fixture, BurstSparksFadeAway) {
    eng::KindId k = kind("k");
    w.screen(room).place(k, 0, 0);
    start();
    w.burst(100, 100);
    // Without this check a burst that made no sparks would pass the test too.
    EXPECT_FALSE(w.particles().empty());
    run(40);
    EXPECT_TRUE(w.particles().empty());
}

// ---- numbers -------------------------------------------------------------------------------

struct StepCase {
    double from, step;
    int steps;
    double bound;
};

class ToleranceTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(ToleranceTest, SumsOfStepsReachTheirBoundExactly) {
    const StepCase c = GetParam();
    double v = c.from;
    int n = 0;
    // num_lt and num_gt treat nearly equal numbers as equal, and the count depends on it: 0.1
    // added ten times in doubles gives 0.9999999999999999, so a plain < would take an eleventh
    // step. A falling value needs the opposite comparison.
    if (c.step > 0) {
        while (eng::num_lt(v, c.bound)) v += c.step, ++n;
    } else {
        while (eng::num_gt(v, c.bound)) v += c.step, ++n;
    }
    EXPECT_EQ(n, c.steps);
    EXPECT_TRUE(eng::num_eq(v, c.bound));
}

INSTANTIATE_TEST_SUITE_P(Cases, ToleranceTest,
                         ::testing::Values(StepCase{0, 0.04, 25, 1}, StepCase{0.91, -0.03, 7, 0.7},
                                           StepCase{0, 0.1, 10, 1}, StepCase{0.3, 0.04, 10, 0.7},
                                           StepCase{0, 0.025, 40, 1}));

}  // namespace
