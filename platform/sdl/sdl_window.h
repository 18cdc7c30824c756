// The game's one window and its renderer. The window is made with the flags the chosen
// renderer needs (a window made without them is made again by SDL, a second window that
// flashes) and stays hidden until the first frame is ready.
#pragma once

#include <SDL.h>

#include <string>

namespace plat {

struct RendererChoice {
    int index = -1;           // SDL's render driver index, -1 for SDL's own choice
    std::string name;         // e.g. "opengl", "software"
    Uint32 window_flags = 0;  // what that renderer needs of its window
};

// The renderer SDL_HINT_RENDER_DRIVER names, else the first accelerated one, else software.
// GL that the CPU would draw (an X server without direct rendering, such as Xvfb, where Mesa
// falls back to its software rasterizer) counts as not accelerated: SDL's own software
// renderer costs less there in every measured figure.
RendererChoice choose_renderer();

// Whether the X server this program talks to offers no direct rendering, so that any GL
// here is drawn by the CPU. False under any other video driver.
bool gl_drawn_by_cpu();

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Uint32 asked_flags = 0;  // what the window was made with
    std::string error;       // why there is none
};

// Opens the hidden window, width × height in window points, with its renderer.
Window open_window(const char* title, int width, int height);

}  // namespace plat
