// Mouse buttons and fingers as points of the renderer's logical view (the room and the
// banner band), whatever the window's size and letterboxing.
#pragma once

#include <SDL.h>

#include <optional>

namespace plat {

struct Pointer {
    bool down = false;  // a press; otherwise a release
    float x = 0, y = 0;
};

// The press or release an event stands for, or nothing: motion, other buttons, and the
// mouse events SDL makes up from touches (the finger itself is taken instead).
std::optional<Pointer> pointer_event(const SDL_Event& ev, SDL_Renderer* renderer);

}  // namespace plat
