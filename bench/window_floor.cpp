// What an empty window costs before the game draws anything in it: the same window and
// renderer as the game's, cleared and presented 60 times a second for three seconds.
// bench/window.py takes its memory as the renderer's own share of the game's.
#include <SDL.h>

#include <cstdlib>

#include "app/session.h"
#include "platform/sdl/sdl_window.h"

int main(int, char**) {
    setenv("LP_NUM_THREADS", "0", 0);  // as the game does
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    plat::Window w = plat::open_window("Hijaa", 504, 960);
    if (!w.renderer) return 1;
    SDL_RenderSetLogicalSize(w.renderer, app::view_width, app::view_height);
    SDL_ShowWindow(w.window);
    for (int f = 0; f < 180; ++f) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
        }
        SDL_SetRenderDrawColor(w.renderer, 20, 30, 40, 255);
        SDL_RenderClear(w.renderer);
        SDL_RenderPresent(w.renderer);
        SDL_Delay(16);
    }
    SDL_DestroyRenderer(w.renderer);
    SDL_DestroyWindow(w.window);
    SDL_Quit();
    return 0;
}
