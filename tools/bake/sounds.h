// The game's sound effects and menu music, synthesised from oscillators and noise.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "audio.h"

namespace bake {

struct sound_recipe {
    std::string name;
    std::string version;  // change it when the sound changes, so the stamp re-bakes it
    std::function<sound()> make;
    float quality;  // Vorbis quality
};

std::vector<sound_recipe> sound_recipes();

// The menu music's loop: an exact number of beats, rendered circularly so note tails
// crossing the end sound at the start.
sound menu_music();

}  // namespace bake
