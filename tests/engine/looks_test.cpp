// What a frame draws, as the world tells it: every change to what is drawn changes the
// looks, and a frame in which nothing drawn changed keeps them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/world.h"

namespace {

// The things start out with "strip"; "box" is there for the picture case to switch to.
eng::AssetCatalog make_assets() {
    eng::AssetCatalog a;
    a.add_picture({"box", 1, 10, 10, 0, 0, {0, 0, 10, 10}, ""});
    a.add_picture({"strip", 3, 8, 8, 0, 0, {0, 0, 8, 8}, ""});
    return a;
}

// A named edit for one test case. It gets the world, the first entity and the fixture's number,
// and uses just what it needs.
struct Change {
    const char* what;
    std::function<void(eng::World&, eng::Entity&, double& shown)> make;
};

class LooksTest : public ::testing::TestWithParam<Change> {
  protected:
    // Has to stay above w: members are built in the order they are declared, and the world is
    // built from these assets.
    eng::AssetCatalog assets = make_assets();
    eng::World w{assets};
    double shown = 3;  // the number a text handler draws
    // Not owned here; the entity belongs to the world.
    eng::Entity* first = nullptr;

    void SetUp() override {
        eng::ScreenId room = w.define_screen("room", 720, 1280);
        eng::KindId thing = w.define_kind("thing", assets.picture("strip"));
        eng::KindId text = w.define_kind("text");
        w.kind(text).draw = [](eng::Entity&, eng::Canvas&) {};
        // The world cannot see which number a draw handler uses, so the kind reports it here. The
        // lambda reads shown at each call, so a later change to the member is noticed.
        w.kind(text).draw_depends = [this](const eng::Entity&) { return eng::look_of({shown}); };
        w.screen(room).place(thing, 10, 10);
        w.screen(room).place(thing, 50, 10);
        w.screen(room).place(text, 0, 0);
        w.start(room);
        // A running animation could change the frame by itself, and the looks would then differ
        // without any change made by a test.
        for (const auto& e : w.entities()) e->anim_speed = 0;
        first = w.entities().front().get();
    }
};

TEST_F(LooksTest, AFrameInWhichNothingDrawnChangedKeepsThem) {
    const auto before = w.looks();
    w.run_frame();
    first->set("go", 1);  // an entity's own values are not drawn
    EXPECT_EQ(w.looks(), before);
}

// The frame is run after the change because some changes need it to show: a speed moves the entity
// only as frames pass. The test above shows that a frame alone keeps the looks, so a difference
// here comes from the change.
TEST_P(LooksTest, EveryChangeToWhatIsDrawnChangesThem) {
    const auto before = w.looks();
    GetParam().make(w, *first, shown);
    w.run_frame();
    EXPECT_NE(w.looks(), before) << GetParam().what;
}

// Each case gets a fresh fixture, so changes never add up. "a drawn number" touches no entity; it
// only takes shown from 3 to 4 and passes through draw_depends alone.
INSTANTIATE_TEST_SUITE_P(
    Changes, LooksTest,
    ::testing::Values(
        Change{"moved", [](auto&, auto& e, auto&) { e.x += 0.6; }},
        Change{"speed", [](auto&, auto& e, auto&) { e.speed = 1; }},
        Change{"picture", [](auto& w, auto& e, auto&) { e.picture = w.assets().picture("box"); }},
        Change{"frame", [](auto&, auto& e, auto&) { e.frame = 1; }},
        Change{"scale", [](auto&, auto& e, auto&) { e.xscale = 1.1; }},
        Change{"angle", [](auto&, auto& e, auto&) { e.angle = 8; }},
        Change{"alpha", [](auto&, auto& e, auto&) { e.alpha = 0.5; }},
        Change{"tint", [](auto&, auto& e, auto&) { e.tint = eng::black; }},
        Change{"hidden", [](auto&, auto& e, auto&) { e.hidden = true; }},
        Change{"depth", [](auto&, auto& e, auto&) { e.depth = -1; }},
        Change{"kind", [](auto& w, auto& e, auto&) { w.change_kind(e, w.kind_id("text"), false); }},
        Change{"created", [](auto& w, auto&, auto&) { w.create(w.kind_id("thing"), 90, 90); }},
        Change{"destroyed", [](auto& w, auto& e, auto&) { w.destroy(e); }},
        Change{"sparks", [](auto& w, auto&, auto&) { w.burst(30, 30); }},
        Change{"a drawn number", [](auto&, auto&, auto& shown) { shown = 4; }}),
    [](const auto& info) {
        // Spaces are not allowed in test names, so "a drawn number" becomes "a_drawn_number".
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

}  // namespace
