// What a window run checks before it opens its window and its sound.
#pragma once

#include <string>

namespace plat {

// Keeps the sound library's own complaints (ALSA without a sound card) off standard error,
// where the game says in one line that it has no sound. Call before SDL opens sound.
void quiet_sound_library();

// After SDL's video starts: empty when its driver shows a window, otherwise the one line
// saying there is no display. A screenless driver asked for by name (SDL_VIDEODRIVER=offscreen
// or dummy) is what the user wants and passes.
std::string no_display_reason();

}  // namespace plat
