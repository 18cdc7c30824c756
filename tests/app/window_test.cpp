// The game's one window: made with the flags its renderer needs, so that SDL never makes it
// again for the renderer (a second window that flashes), and hidden until the first frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/sdl_window.h"
#include "tests/support/driver_allocations.h"

namespace {

constexpr Uint32 graphics_flags = SDL_WINDOW_OPENGL | SDL_WINDOW_VULKAN | SDL_WINDOW_METAL;

class WindowTest : public ::testing::Test {
  protected:
    test::DriverAllocations driver_;
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override {
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // The renderers this video driver can open on a window.
    static std::vector<std::string> drivers() {
        std::vector<std::string> out;
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0) out.emplace_back(info.name);
        }
        return out;
    }
};

// What the test below relies on: a window made without the flag its renderer needs is
// made again by SDL, and then carries the flag it was not made with.
TEST_F(WindowTest, AWindowMadeWithoutItsRenderersFlagsIsMadeAgain) {
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 72, 137, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        SDL_DestroyWindow(window);
        GTEST_SKIP() << "no accelerated renderer on this video driver: " << SDL_GetError();
    }
    EXPECT_NE(SDL_GetWindowFlags(window) & graphics_flags, 0u);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

TEST_F(WindowTest, EveryRendererGetsAWindowMadeOnceForItAndHidden) {
    int opened = 0;
    for (const std::string& name : drivers()) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, name.c_str());
        plat::Window w = plat::open_window("Hijaa", 72, 137);
        ASSERT_NE(w.window, nullptr) << name << ": " << w.error;
        if (w.renderer) {
            ++opened;
            const Uint32 flags = SDL_GetWindowFlags(w.window);
            EXPECT_EQ(flags & graphics_flags, w.asked_flags & graphics_flags) << name;
            EXPECT_NE(flags & SDL_WINDOW_HIDDEN, 0u) << name << ": shown before its first frame";
            SDL_DestroyRenderer(w.renderer);
        }
        SDL_DestroyWindow(w.window);
    }
    EXPECT_GT(opened, 0);
}

}  // namespace
