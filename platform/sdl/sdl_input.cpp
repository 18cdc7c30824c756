#include "platform/sdl/sdl_input.h"

namespace plat {

std::optional<Pointer> pointer_event(const SDL_Event& ev, SDL_Renderer* renderer) {
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            // The renderer has already mapped these into its logical view.
            return Pointer{ev.type == SDL_MOUSEBUTTONDOWN, static_cast<float>(ev.button.x),
                           static_cast<float>(ev.button.y)};
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            // The renderer has normalised these to its logical view, letterbox excluded: they
            // only need its size.
            int w = 0, h = 0;
            SDL_RenderGetLogicalSize(renderer, &w, &h);
            if (w == 0 || h == 0) SDL_GetRendererOutputSize(renderer, &w, &h);
            return Pointer{ev.type == SDL_FINGERDOWN, ev.tfinger.x * static_cast<float>(w),
                           ev.tfinger.y * static_cast<float>(h)};
        }
        default:
            return std::nullopt;
    }
}

}  // namespace plat
