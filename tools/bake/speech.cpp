#include "speech.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>

namespace bake {

namespace {

std::mutex espeak_lock;
int espeak_rate = 0;  // 0 until started
std::vector<short>* capture = nullptr;

int collect(short* wav, int count, espeak_EVENT*) {
    if (wav && count > 0) capture->insert(capture->end(), wav, wav + count);
    return 0;
}

void start_espeak() {
    if (espeak_rate > 0) return;
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr,
                                       espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) throw std::runtime_error("espeak-ng could not start (is espeak-ng-data installed?)");
    espeak_SetSynthCallback(collect);
    if (espeak_SetVoiceByName(speech_voice) != EE_OK)
        throw std::runtime_error(std::string("espeak-ng has no voice ") + speech_voice);
    espeak_SetParameter(espeakRATE, speech_rate_wpm, 0);
    espeak_rate = rate;
}

// Keeps the speech plus a short margin either side; the threshold sits well under the
// quietest consonant so word edges like a final "s" survive.
void trim(sound& s) {
    const double peak = peak_of(s);
    if (peak <= 0) throw std::runtime_error("espeak-ng produced silence");
    const float threshold = static_cast<float>(peak * 0.02);
    auto loud = [threshold](float v) { return std::fabs(v) > threshold; };
    auto first = std::find_if(s.samples.begin(), s.samples.end(), loud);
    auto last = std::find_if(s.samples.rbegin(), s.samples.rend(), loud).base();
    const auto margin = static_cast<std::ptrdiff_t>(s.rate * 20 / 1000);
    const auto begin = std::max(first - s.samples.begin() - margin, std::ptrdiff_t{0});
    const auto end = std::min(last - s.samples.begin() + margin,
                              static_cast<std::ptrdiff_t>(s.samples.size()));
    s.samples = std::vector<float>(s.samples.begin() + begin, s.samples.begin() + end);
}

}  // namespace

sound pronounce(const std::string& text) {
    std::vector<short> raw;
    sound s;
    {
        std::lock_guard hold(espeak_lock);
        start_espeak();
        capture = &raw;
        const espeak_ERROR e = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                            espeakCHARS_UTF8, nullptr, nullptr);
        capture = nullptr;
        if (e != EE_OK) throw std::runtime_error("espeak-ng could not speak \"" + text + "\"");
        s.rate = espeak_rate;
    }
    s.samples.reserve(raw.size());
    for (short v : raw) s.samples.push_back(v / 32768.0f);
    trim(s);
    soften_edges(s, 5, 10);
    normalise_peak(s, -2);
    return s;
}

}  // namespace bake
