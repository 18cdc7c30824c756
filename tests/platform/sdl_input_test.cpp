// Touches and clicks land on the room point under them on windows of any shape: the view is
// letterboxed, and SDL hands the events over already in its logical terms.
#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int view_w = 720, view_h = 1370;

struct WindowCase {
    int width, height;
};

// GoogleTest finds this by its name and argument type, and shows the window size in a failure
// instead of raw bytes.
void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.width << " x " << c.height;
}

class PointerTest : public ::testing::TestWithParam<WindowCase> {
  protected:
    void SetUp() override {
        // The dummy driver needs no display. The override priority wins over an environment
        // variable, and the hint must be set before the video subsystem starts, because the driver
        // is chosen there.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        const WindowCase c = GetParam();
        window = SDL_CreateWindow("t", 0, 0, c.width, c.height, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_RenderSetLogicalSize(renderer, view_w, view_h);
    }
    // This runs even when SetUp stopped at a failed assertion, hence the null checks. The renderer
    // goes before the window it draws to.
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // Where a room point shows in the window: the view scaled to fit, centred.
    SDL_FPoint on_window(float x, float y) const {
        const WindowCase c = GetParam();
        // The tighter side decides. In a 1000 x 1000 window the scale is min(1.389, 0.730) =
        // 0.730, the view is 525.5 wide with bars of 237.2 at each side, and room x 360 lands on
        // 237.2 + 262.8 = 500.
        const float scale =
            std::min(static_cast<float>(c.width) / view_w, static_cast<float>(c.height) / view_h);
        return {(c.width - view_w * scale) / 2 + x * scale,
                (c.height - view_h * scale) / 2 + y * scale};
    }

    // Pushes the event through SDL's queue, so the renderer sees it as it would a real one.
    std::optional<plat::Pointer> deliver(SDL_Event ev) {
        // Creating the window may have queued events of its own.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        EXPECT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
        SDL_Event out;
        while (SDL_PollEvent(&out))
            if (out.type == ev.type) return plat::pointer_event(out, renderer);
        // Without this failure a lost event would look the same as one that pointer_event refused,
        // and the test of refused presses would pass for the wrong reason.
        ADD_FAILURE() << "the event did not come back";
        return std::nullopt;
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

const SDL_FPoint targets[] = {{575, 677}, {12, 20}, {708, 1268}, {360, 1300}};

TEST_P(PointerTest, AFingerLandsOnTheRoomPointUnderIt) {
    const WindowCase c = GetParam();
    for (const SDL_FPoint& target : targets) {
        SDL_FPoint at = on_window(target.x, target.y);
        SDL_Event ev{};
        ev.type = SDL_FINGERDOWN;
        ev.tfinger.windowID = SDL_GetWindowID(window);
        // SDL gives finger positions as fractions of the window from 0 to 1, whereas mouse
        // positions are in pixels.
        ev.tfinger.x = at.x / c.width;
        ev.tfinger.y = at.y / c.height;
        auto p = deliver(ev);
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->down);
        EXPECT_NEAR(p->x, target.x, 2) << "room point " << target.x << ", " << target.y;
        EXPECT_NEAR(p->y, target.y, 2) << "room point " << target.x << ", " << target.y;
    }
}

TEST_P(PointerTest, AClickLandsOnTheRoomPointUnderIt) {
    for (const SDL_FPoint& target : targets) {
        SDL_FPoint at = on_window(target.x, target.y);
        SDL_Event ev{};
        ev.type = SDL_MOUSEBUTTONUP;
        ev.button.windowID = SDL_GetWindowID(window);
        ev.button.button = SDL_BUTTON_LEFT;
        // Cutting to whole pixels loses up to one pixel, which is two room units at the smallest
        // scale here, 0.5 for 360 x 685. The tolerance is therefore 3.
        ev.button.x = static_cast<int>(at.x);
        ev.button.y = static_cast<int>(at.y);
        auto p = deliver(ev);
        ASSERT_TRUE(p);
        EXPECT_FALSE(p->down);
        EXPECT_NEAR(p->x, target.x, 3);
        EXPECT_NEAR(p->y, target.y, 3);
    }
}

TEST_P(PointerTest, MouseEventsMadeUpFromTouchesAndOtherButtonsAreNotPresses) {
    SDL_Event ev{};
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.windowID = SDL_GetWindowID(window);
    ev.button.which = SDL_TOUCH_MOUSEID;
    ev.button.button = SDL_BUTTON_LEFT;
    EXPECT_FALSE(deliver(ev));
    // The touch mark is taken off again so that the button alone is the reason for the second
    // refusal.
    ev.button.which = 0;
    ev.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(deliver(ev));
}

// The shapes cover bars at the sides (1000 x 1000, 1600 x 900), bars above and below (720 x 2000,
// 1080 x 2400), and an exact half size without bars (360 x 685).
INSTANTIATE_TEST_SUITE_P(Shapes, PointerTest,
                         ::testing::Values(WindowCase{1000, 1000}, WindowCase{360, 685},
                                           WindowCase{720, 2000}, WindowCase{1600, 900},
                                           WindowCase{1080, 2400}));

}  // namespace
