#include "platform/sdl/sdl_checks.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <sstream>

namespace plat {

namespace {

// ALSA's error handler is variadic: it gets a printf format and its arguments.
void ignore_alsa(const char*, int, const char*, int, const char*, ...) {}

bool named_in(const char* list, const std::string& driver) {
    std::istringstream words(list ? list : "");
    for (std::string word; std::getline(words, word, ',');)
        if (word == driver) return true;
    return false;
}

}  // namespace

void quiet_sound_library() {
    // SDL loads the same libasound, so the handler set here is the one it reports through.
    snd_lib_error_set_handler(ignore_alsa);
}

std::string no_display_reason() {
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string driver = current ? current : "";
    if (driver != "offscreen" && driver != "dummy") return "";
    if (named_in(SDL_GetHint(SDL_HINT_VIDEODRIVER), driver)) return "";
    return "no display to open a window on (SDL found only its screenless \"" + driver +
           "\" driver); run with --headless, or set SDL_VIDEODRIVER=" + driver +
           " to run without one";
}

}  // namespace plat
