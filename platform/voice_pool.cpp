/*
 * Keeps a fixed set of voices and judges each against the time the caller passes in, so callers
 * must use one clock. A one-shot that has run out is not cleared; it just stops counting as busy,
 * and allocate may overwrite it.
 */
#include "platform/voice_pool.h"

namespace plat {

VoicePool::VoicePool(int voices) : voices_(voices) {}

bool VoicePool::busy(int i, double now_ms) const {
    const Voice& v = voices_.at(i);
    return v.sound != eng::no_asset && (v.loop || now_ms < v.ends_ms);
}

std::optional<int> VoicePool::allocate(eng::SoundId sound, int priority, bool loop,
                                       double length_ms, double now_ms) {
    std::optional<int> chosen;
    for (int i = 0; i < size(); ++i) {
        if (!busy(i, now_ms)) {
            chosen = i;
            break;
        }
    }
    if (!chosen) {
        // Steal the lowest-priority voice below ours; among equals the oldest goes.
        for (int i = 0; i < size(); ++i) {
            const Voice& v = voices_[i];
            // Equal priority does not steal: with every voice busy at 1, a new sound of priority 1
            // is dropped.
            if (v.priority >= priority) continue;
            if (!chosen || v.priority < voices_[*chosen].priority ||
                (v.priority == voices_[*chosen].priority && v.started < voices_[*chosen].started))
                chosen = i;
        }
    }
    if (!chosen) return std::nullopt;
    // Age comes from the counter, so voices started at the same now_ms still have an order.
    voices_[*chosen] = Voice{sound, priority, loop, now_ms + length_ms, ++counter_};
    return chosen;
}

std::vector<int> VoicePool::stop(eng::SoundId sound) {
    std::vector<int> freed;
    for (int i = 0; i < size(); ++i) {
        // A one-shot that has ended still holds its sound, so its index is returned too.
        if (voices_[i].sound == sound) {
            voices_[i].sound = eng::no_asset;
            freed.push_back(i);
        }
    }
    return freed;
}

bool VoicePool::playing(eng::SoundId sound, double now_ms) const {
    for (int i = 0; i < size(); ++i)
        if (voices_[i].sound == sound && busy(i, now_ms)) return true;
    return false;
}

}  // namespace plat
