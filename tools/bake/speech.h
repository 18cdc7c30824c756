// Word pronunciations from libespeak-ng.
#pragma once

#include <string>

#include "audio.h"

namespace bake {

// The voice settings; part of every pronunciation's stamp.
inline constexpr const char* speech_voice = "en-us";
inline constexpr int speech_rate_wpm = 150;

// Speaks text, trims the silence around it to short margins and evens out its loudness.
// espeak-ng keeps global state, so calls are serialised inside; the trimming runs outside
// the lock. Throws when espeak-ng cannot start.
sound pronounce(const std::string& text);

}  // namespace bake
