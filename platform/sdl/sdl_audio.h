// Sound through SDL_mixer: one channel per voice, the shared voice rule for priorities,
// and decoding at load or first use (a worker thread takes prefetch hints), never again on
// the frame path.
#pragma once

#include <SDL_mixer.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/assets.h"
#include "platform/audio.h"
#include "platform/services.h"
#include "platform/voice_pool.h"

namespace plat {

class SdlAudio final : public Audio {
  public:
    // Opens the device; when that fails the game plays on silently.
    SdlAudio(const eng::AssetCatalog& assets, const Clock& clock);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void play(eng::SoundId sound, int priority, bool loop) override;
    void stop(eng::SoundId sound) override;
    bool playing(eng::SoundId sound) const override;
    void prefetch(eng::SoundId sound) override;
    bool open() const { return open_; }

  private:
    Mix_Chunk* chunk(eng::SoundId sound);
    Mix_Chunk* decode(eng::SoundId sound) const;
    void worker_loop();

    const eng::AssetCatalog& assets_;
    const Clock& clock_;
    VoicePool pool_;
    bool open_ = false;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Mix_Chunk*> chunks_;
    std::deque<eng::SoundId> wanted_;
    bool quit_ = false;
    std::thread worker_;
};

}  // namespace plat
