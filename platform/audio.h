// Sound playback as the game needs it: once or looped with a priority, stop every voice of a
// sound, ask whether a sound is playing.
#pragma once

#include "engine/assets.h"

namespace plat {

class Audio {
  public:
    virtual ~Audio() = default;
    virtual void play(eng::SoundId sound, int priority, bool loop) = 0;
    virtual void stop(eng::SoundId sound) = 0;
    virtual bool playing(eng::SoundId sound) const = 0;
    // A hint that a sound will be played soon, so its decoding can happen off the frame path.
    virtual void prefetch(eng::SoundId) {}
};

}  // namespace plat
