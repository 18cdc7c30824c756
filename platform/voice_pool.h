// The voice allocation rule shared by the real mixer and the headless audio: a sound that
// finds every voice busy takes the voice of the lowest priority below its own, else it is
// dropped.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/assets.h"

namespace plat {

// How many sounds play at once, in the window and headless alike.
inline constexpr int mixer_voices = 24;

struct Voice {
    eng::SoundId sound = eng::no_asset;
    int priority = 0;
    bool loop = false;
    double ends_ms = 0;  // when a voice that does not loop falls silent
    std::uint64_t started = 0;
};

class VoicePool {
  public:
    explicit VoicePool(int voices);

    // Picks the voice for a new sound at time now_ms, or none when the sound is dropped.
    std::optional<int> allocate(eng::SoundId sound, int priority, bool loop, double length_ms,
                                double now_ms);
    // Voices that a stop of this sound frees.
    std::vector<int> stop(eng::SoundId sound);
    bool playing(eng::SoundId sound, double now_ms) const;
    bool busy(int voice, double now_ms) const;
    void release(int voice) { voices_.at(voice).sound = eng::no_asset; }
    int size() const { return static_cast<int>(voices_.size()); }
    const Voice& voice(int i) const { return voices_.at(i); }

  private:
    std::vector<Voice> voices_;
    std::uint64_t counter_ = 0;
};

}  // namespace plat
