/*
 * Plays catalogue sounds on mixer channels, with the pool choosing the channel. Decoded sounds sit
 * in chunks_, one slot per sound id, filled either by the worker from the wanted_ queue or by the
 * first play that finds the slot empty. The mutex guards the slots, the queue and quit_; the pool
 * is used outside it, by the caller's thread alone. A filled slot stays until the destructor.
 */
#include "platform/sdl/sdl_audio.h"

#include <pthread.h>

#include <cstdio>
#include <string>

namespace plat {

SdlAudio::SdlAudio(const eng::AssetCatalog& assets, const Clock& clock)
    : assets_(assets),
      clock_(clock),
      pool_(mixer_voices),
      chunks_(static_cast<std::size_t>(assets.sound_count()), nullptr) {
    // On failure open_ stays false and no worker starts; the public calls then return early.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "hijaa: no sound (%s)\n", Mix_GetError());
        return;
    }
    open_ = true;
    // One channel per voice, so a voice's index is also its channel number.
    Mix_AllocateChannels(pool_.size());
    // The sounds wanted early are decoded first, off the start-up path; the others wait for
    // their hints.
    for (int i = 0; i < assets.sound_count(); ++i)
        if (assets.sound_info(i).early) wanted_.push_back(i);
    worker_ = std::thread([this] { worker_loop(); });
}

SdlAudio::~SdlAudio() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    // The worker may be in the middle of a decode that ends in chunks_, so it must finish before
    // the chunks are freed.
    if (worker_.joinable()) worker_.join();
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (Mix_Chunk* c : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
}

Mix_Chunk* SdlAudio::decode(eng::SoundId sound) const {
    std::string path = assets_.root + "/" + assets_.sound_info(sound).file;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) std::fprintf(stderr, "hijaa: cannot decode %s (%s)\n", path.c_str(), Mix_GetError());
    return c;
}

void SdlAudio::worker_loop() {
#ifdef __linux__
    pthread_setname_np(pthread_self(), "hijaa-sounds");
#endif
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return quit_ || !wanted_.empty(); });
        if (quit_) return;
        eng::SoundId id = wanted_.front();
        wanted_.pop_front();
        // A sound can be queued twice, since prefetch checks only the slot and not the queue.
        if (chunks_[static_cast<std::size_t>(id)]) continue;
        lock.unlock();
        Mix_Chunk* c = decode(id);
        lock.lock();
        // The lock was released while decoding, so chunk() may have filled the slot meanwhile. Its
        // copy may already be playing: keep that one and free ours.
        if (!chunks_[static_cast<std::size_t>(id)])
            chunks_[static_cast<std::size_t>(id)] = c;
        else if (c)
            Mix_FreeChunk(c);
    }
}

void SdlAudio::prefetch(eng::SoundId sound) {
    if (!open_) return;
    {
        std::lock_guard lock(mutex_);
        if (chunks_[static_cast<std::size_t>(sound)]) return;
        wanted_.push_back(sound);
    }
    wake_.notify_one();
}

Mix_Chunk* SdlAudio::chunk(eng::SoundId sound) {
    {
        std::lock_guard lock(mutex_);
        if (Mix_Chunk* c = chunks_[static_cast<std::size_t>(sound)]) return c;
    }
    // Not prefetched: decode it here, once.
    Mix_Chunk* c = decode(sound);
    std::lock_guard lock(mutex_);
    Mix_Chunk*& slot = chunks_[static_cast<std::size_t>(sound)];
    if (slot) {
        if (c) Mix_FreeChunk(c);
    } else {
        slot = c;
    }
    // Still null after a failed decode, so the next play tries the file again.
    return slot;
}

void SdlAudio::play(eng::SoundId sound, int priority, bool loop) {
    if (!open_) return;
    Mix_Chunk* c = chunk(sound);
    if (!c) return;
    double now = clock_.ms();
    // Sounds that ended by themselves still hold their voices; give those back before asking for
    // one.
    for (int i = 0; i < pool_.size(); ++i)
        if (pool_.voice(i).sound != eng::no_asset && !Mix_Playing(i)) pool_.release(i);
    auto voice = pool_.allocate(sound, priority, loop, assets_.sound_info(sound).ms, now);
    if (!voice) return;
    Mix_HaltChannel(*voice);
    Mix_PlayChannel(*voice, c, loop ? -1 : 0);
}

void SdlAudio::stop(eng::SoundId sound) {
    if (!open_) return;
    for (int voice : pool_.stop(sound)) Mix_HaltChannel(voice);
}

bool SdlAudio::playing(eng::SoundId sound) const {
    if (!open_) return false;
    // The pool remembers a finished sound until the next play, so the channel must be asked too.
    for (int i = 0; i < pool_.size(); ++i)
        if (pool_.voice(i).sound == sound && Mix_Playing(i)) return true;
    return false;
}

}  // namespace plat
