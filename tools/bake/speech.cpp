#include "speech.h"

#include <espeak-ng/speak_lib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <stdexcept>

namespace bake {

namespace {

bool read_all(int fd, void* data, std::size_t n) {
    auto* p = static_cast<char*>(data);
    while (n > 0) {
        const ssize_t got = read(fd, p, n);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        p += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

bool write_all(int fd, const void* data, std::size_t n) {
    const auto* p = static_cast<const char*>(data);
    while (n > 0) {
        const ssize_t put = write(fd, p, n);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        p += put;
        n -= static_cast<std::size_t>(put);
    }
    return true;
}

std::vector<short>* capture = nullptr;

int collect(short* wav, int count, espeak_EVENT*) {
    if (wav && count > 0) capture->insert(capture->end(), wav, wav + count);
    return 0;
}

// A reply: the sample rate (or a negative error), the sample count, the samples.
void reply(int fd, std::int32_t status, const std::vector<short>& samples) {
    const auto count = static_cast<std::uint32_t>(samples.size());
    (void)(write_all(fd, &status, 4) && write_all(fd, &count, 4) &&
           write_all(fd, samples.data(), samples.size() * sizeof(short)));
}

[[noreturn]] void serve(int requests, int replies) {
    const int rate =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    const bool ready = rate > 0 && espeak_SetVoiceByName(speech_voice) == EE_OK;
    if (ready) {
        espeak_SetSynthCallback(collect);
        espeak_SetParameter(espeakRATE, speech_rate_wpm, 0);
    }
    for (;;) {
        std::uint32_t length = 0;
        if (!read_all(requests, &length, 4)) _exit(0);
        std::string text(length, '\0');
        if (!read_all(requests, text.data(), length)) _exit(0);
        const pid_t child = ready ? fork() : -1;
        if (child == 0) {
            std::vector<short> samples;
            capture = &samples;
            const bool spoken = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, nullptr) == EE_OK;
            reply(replies, spoken ? rate : -1, samples);
            _exit(0);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0)
            reply(replies, -1, {});
    }
}

// Keeps the speech plus a 20 ms margin either side, padding with silence where espeak-ng
// starts or stops right at the edge. The threshold sits well under the quietest consonant
// so word edges like a final "s" survive.
void trim(sound& s) {
    const double peak = peak_of(s);
    if (peak <= 0) throw std::runtime_error("espeak-ng produced silence");
    const float threshold = static_cast<float>(peak * 0.02);
    auto loud = [threshold](float v) { return std::fabs(v) > threshold; };
    const auto first = static_cast<std::ptrdiff_t>(
        std::find_if(s.samples.begin(), s.samples.end(), loud) - s.samples.begin());
    const auto last = static_cast<std::ptrdiff_t>(
        std::find_if(s.samples.rbegin(), s.samples.rend(), loud).base() - s.samples.begin());
    const std::ptrdiff_t margin = s.rate * 20 / 1000,
                         size = static_cast<std::ptrdiff_t>(s.samples.size());
    std::vector<float> kept(static_cast<std::size_t>(std::max(std::ptrdiff_t{0}, margin - first)),
                            0.0f);
    kept.insert(kept.end(), s.samples.begin() + std::max(first - margin, std::ptrdiff_t{0}),
                s.samples.begin() + std::min(last + margin, size));
    kept.resize(
        kept.size() + static_cast<std::size_t>(std::max(std::ptrdiff_t{0}, last + margin - size)),
        0.0f);
    s.samples = std::move(kept);
}

}  // namespace

speech_engine::speech_engine(int helpers) {
    std::signal(SIGPIPE, SIG_IGN);  // a helper that died shows up as a failed write instead
    for (int i = 0; i < std::max(1, helpers); ++i) {
        int to_helper[2], from_helper[2];
        if (pipe(to_helper) != 0) throw std::runtime_error("cannot start speech helpers");
        if (pipe(from_helper) != 0) {
            close(to_helper[0]);
            close(to_helper[1]);
            throw std::runtime_error("cannot start speech helpers");
        }
        const pid_t pid = fork();
        if (pid == 0) {
            // Drop every other helper's pipes, so each sees end-of-file when we close ours.
            for (const helper& h : helpers_) {
                close(h.requests);
                close(h.replies);
            }
            close(to_helper[1]);
            close(from_helper[0]);
            serve(to_helper[0], from_helper[1]);
        }
        close(to_helper[0]);
        close(from_helper[1]);
        if (pid < 0) {
            close(to_helper[1]);
            close(from_helper[0]);
            throw std::runtime_error("cannot start speech helpers");
        }
        helpers_.push_back({pid, to_helper[1], from_helper[0]});
        idle_.push_back(helpers_.size() - 1);
        ++live_;
    }
}

speech_engine::~speech_engine() {
    for (const helper& h : helpers_) {
        close(h.requests);
        close(h.replies);
    }
    for (const helper& h : helpers_) waitpid(h.pid, nullptr, 0);
}

sound speech_engine::pronounce(const std::string& text) {
    std::size_t which;
    {
        std::unique_lock hold(lock_);
        freed_.wait(hold, [this] { return !idle_.empty() || live_ == 0; });
        if (idle_.empty()) throw std::runtime_error("every speech helper has stopped");
        which = idle_.back();
        idle_.pop_back();
    }
    const helper& h = helpers_[which];
    const auto length = static_cast<std::uint32_t>(text.size());
    std::int32_t rate = -1;
    std::uint32_t count = 0;
    std::vector<short> raw;
    bool ok = write_all(h.requests, &length, 4) &&
              write_all(h.requests, text.data(), text.size()) && read_all(h.replies, &rate, 4) &&
              read_all(h.replies, &count, 4);
    if (ok) {
        raw.resize(count);
        ok = read_all(h.replies, raw.data(), count * sizeof(short));
    }
    {
        // A helper that broke off mid-reply is out of step with its pipe: retire it.
        std::lock_guard hold(lock_);
        if (ok)
            idle_.push_back(which);
        else
            --live_;
    }
    freed_.notify_all();
    if (!ok) throw std::runtime_error("the speech helper stopped");
    if (rate <= 0)
        throw std::runtime_error("espeak-ng could not speak \"" + text +
                                 "\" (are libespeak-ng and its en-us voice installed?)");

    sound s;
    s.rate = rate;
    s.samples.reserve(raw.size());
    for (short v : raw) s.samples.push_back(v / 32768.0f);
    trim(s);
    soften_edges(s, 5, 10);
    normalise_peak(s, -2.5);  // Vorbis overshoots peaks by up to ~1.5 dB at this quality
    return s;
}

}  // namespace bake
