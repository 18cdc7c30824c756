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
RendererChoice choose_renderer();

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Uint32 asked_flags = 0;  // what the window was made with
    std::string error;       // why there is none
};

// Opens the hidden window, width × height in window points, with its renderer.
Window open_window(const char* title, int width, int height);

}  // namespace plat
