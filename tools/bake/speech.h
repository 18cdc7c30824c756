// Word pronunciations from libflite's cmu_us_rms voice.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "audio.h"

namespace bake {

// The voice; part of every pronunciation's stamp.
inline constexpr const char* speech_voice = "cmu_us_rms";
// Every pronunciation's loudness over its speech, and the ceiling its loudest sample keeps
// under: Vorbis overshoots peaks by up to ~1.5 dB at the quality the baker uses.
inline constexpr double speech_rms_db = -19;
inline constexpr double speech_peak_db = -2;

// Phones are written as the voice's lexicon writes them, one space between them and each
// vowel with its stress, 1 or 0: "k l ow1 z".

// Why phones cannot be spoken as one word by the voice, or nothing when they can.
std::optional<std::string> phones_fault(const std::string& phones);

// The phones the voice speaks for text: its own reading, or the given phones when there are
// any. Runs the voice in this process.
std::string spoken_phones(const std::string& text, const std::string& phones);

// flite's voices draw their excitation noise from libc's rand(), whose state is the process's:
// so each helper process speaks one word at a time and reseeds before every word. Then a word
// gives the same samples whatever was spoken before it, and helpers speak in parallel.
class speech_engine {
  public:
    // Forks the helpers; create it before starting any thread.
    explicit speech_engine(int helpers);
    ~speech_engine();
    speech_engine(const speech_engine&) = delete;
    speech_engine& operator=(const speech_engine&) = delete;

    // Speaks text, with phones in place of the voice's own reading when there are any; trims
    // the silence around it to short margins and sets its loudness. Thread-safe. Throws when
    // the voice cannot speak.
    sound pronounce(const std::string& text, const std::string& phones);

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
