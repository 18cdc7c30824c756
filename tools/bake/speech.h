// Word pronunciations from libespeak-ng.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "audio.h"

namespace bake {

// The voice settings; part of every pronunciation's stamp.
inline constexpr const char* speech_voice = "en-us";
inline constexpr int speech_rate_wpm = 150;

// espeak-ng is not thread-safe, and each utterance leaves state behind that changes the
// next one by a few samples. So it runs in helper processes, and every word is spoken by
// a fresh fork of a helper that has set up the voice but never spoken: the same word gives
// the same samples whatever was baked before it, and helpers speak in parallel.
class speech_engine {
  public:
    // Forks the helpers; create it before starting any thread.
    explicit speech_engine(int helpers);
    ~speech_engine();
    speech_engine(const speech_engine&) = delete;
    speech_engine& operator=(const speech_engine&) = delete;

    // Speaks text, trims the silence around it to short margins and evens out its
    // loudness. Thread-safe. Throws when espeak-ng cannot speak.
    sound pronounce(const std::string& text);

  private:
    struct helper {
        pid_t pid;
        int requests, replies;  // our ends of its pipes
    };
    std::vector<helper> helpers_;
    std::vector<std::size_t> idle_;
    std::size_t live_ = 0;  // helpers still answering
    std::mutex lock_;
    std::condition_variable freed_;
};

}  // namespace bake
