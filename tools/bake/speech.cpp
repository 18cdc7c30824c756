/*
 * Speaks words with flite in forked helper processes and cleans up the result. pronounce borrows
 * an idle helper, sends text and phones down one pipe, reads rate, count and samples from the
 * other, then trims, fades and levels them. The idle list and live count are shared between
 * callers and guarded by lock_, while the pipe traffic runs outside it, so words can be spoken in
 * parallel. phones_fault and spoken_phones use the voice in the calling process instead.
 */
#include "speech.h"

#include <flite/flite.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace bake {

namespace {

// A pipe may deliver fewer bytes than asked for, so this loops until n have arrived. End-of-file
// gives false even after part of the data, which is how a helper learns to quit and the parent
// learns that one has died.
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

extern "C" cst_voice* register_cmu_us_rms(const char* voxdir);

// Registered once per process; helpers inherit the parent's when it had one.
cst_voice* voice() {
    static cst_voice* const v = [] {
        flite_init();
        return register_cmu_us_rms(nullptr);
    }();
    return v;
}

const cst_phoneset* phoneset() {
    return val_phoneset(feat_val(voice()->features, "phoneset"));
}

struct utterance_deleter {
    void operator()(cst_utterance* u) const { delete_utterance(u); }
};
using utterance = std::unique_ptr<cst_utterance, utterance_deleter>;

// The word as one token, as flite's own tokeniser makes it from plain text; given phones
// take the place of the lexicon's entry for it.
utterance speak(const std::string& text, const std::string& phones) {
    cst_utterance* u = new_utterance();
    cst_item* token = relation_append(utt_relation_create(u, "Token"), nullptr);
    item_set_string(token, "name", text.c_str());
    for (const char* feature : {"whitespace", "prepunctuation", "punc"})
        item_set_string(token, feature, "");
    if (!phones.empty()) item_set_string(token, "phones", phones.c_str());
    std::srand(1);  // the noise of every word starts from the same state

    // A failed synthesis yields a null utterance, which serve and spoken_phones both test for.
    return utterance(flite_do_synth(u, voice(), utt_synth_tokens));
}

// A reply: the sample rate (or a negative error), the sample count, the samples.
void reply(int fd, std::int32_t status, const short* samples, std::uint32_t count) {
    (void)(write_all(fd, &status, 4) && write_all(fd, &count, 4) &&
           write_all(fd, samples, count * sizeof(short)));
}

// Strings travel as a 4-byte length in the machine's own byte order and then the bytes. That works
// because both ends are forks of one program.
bool read_string(int fd, std::string& s) {
    std::uint32_t length = 0;
    if (!read_all(fd, &length, 4)) return false;
    s.assign(length, '\0');
    return read_all(fd, s.data(), length);
}

bool write_string(int fd, const std::string& s) {
    const auto length = static_cast<std::uint32_t>(s.size());
    return write_all(fd, &length, 4) && write_all(fd, s.data(), s.size());
}

[[noreturn]] void serve(int requests, int replies) {
    for (;;) {
        std::string text, phones;
        // End-of-file on the requests pipe is the signal to stop. _exit skips the exit handlers
        // and buffered output that the child copied from its parent at the fork.
        if (!read_string(requests, text) || !read_string(requests, phones)) _exit(0);
        const utterance u = speak(text, phones);
        const cst_wave* w = u ? utt_wave(u.get()) : nullptr;
        if (w && w->num_samples > 0)
            reply(replies, w->sample_rate, w->samples, static_cast<std::uint32_t>(w->num_samples));
        else
            reply(replies, -1, nullptr, 0);
    }
}

// Keeps the speech plus a 20 ms margin either side, padding with silence where the voice
// starts or stops right at the edge. The threshold sits well under the quietest consonant
// so word edges like a final "s" survive.
void trim(sound& s) {
    const double peak = peak_of(s);
    // Past this check some sample exceeds 2% of the peak, so both searches below find one.
    if (peak <= 0) throw std::runtime_error("the voice produced silence");
    const float threshold = static_cast<float>(peak * 0.02);
    auto loud = [threshold](float v) { return std::fabs(v) > threshold; };
    const auto first = static_cast<std::ptrdiff_t>(
        std::find_if(s.samples.begin(), s.samples.end(), loud) - s.samples.begin());
    // base() of the reverse iterator points one past the last loud sample, so first and last form
    // a half-open range.
    const auto last = static_cast<std::ptrdiff_t>(
        std::find_if(s.samples.rbegin(), s.samples.rend(), loud).base() - s.samples.begin());
    const std::ptrdiff_t margin = s.rate * 20 / 1000,
                         size = static_cast<std::ptrdiff_t>(s.samples.size());
    // At 16000 Hz the margin is 320 samples. Speech starting at sample 100 gets 220 zeros here,
    // followed by the recording from its very beginning.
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
    // A count of zero or less still starts one helper.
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
        // The parent must drop its copies of the helper's ends. If it kept the write end of the
        // replies, reading from a dead helper would block instead of reaching end-of-file.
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

// The pipes close before the waiting starts, because a helper exits only when its requests pipe
// ends. Waiting first would hang. No pronounce call may still be running.
speech_engine::~speech_engine() {
    for (const helper& h : helpers_) {
        close(h.requests);
        close(h.replies);
    }
    for (const helper& h : helpers_) waitpid(h.pid, nullptr, 0);
}

sound speech_engine::pronounce(const std::string& text, const std::string& phones) {
    std::size_t which;
    {
        std::unique_lock hold(lock_);
        freed_.wait(hold, [this] { return !idle_.empty() || live_ == 0; });
        // The wait ended with nothing idle, so live_ is 0 and no helper will ever come back.
        if (idle_.empty()) throw std::runtime_error("every speech helper has stopped");
        which = idle_.back();
        idle_.pop_back();
    }
    const helper& h = helpers_[which];
    std::int32_t rate = -1;
    std::uint32_t count = 0;
    std::vector<short> raw;
    bool ok = write_string(h.requests, text) && write_string(h.requests, phones) &&
              read_all(h.replies, &rate, 4) && read_all(h.replies, &count, 4);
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
    // Wakes every waiter, not just one: when the last helper is retired, all of them have to see
    // live_ at 0 and throw.
    freed_.notify_all();
    if (!ok) throw std::runtime_error("the speech helper stopped");
    // A refused word is still a complete reply, so its helper is already back in the idle list and
    // stays usable.
    if (rate <= 0)
        throw std::runtime_error("flite could not speak \"" + text + "\" with its " + speech_voice +
                                 " voice");

    sound s;
    s.rate = rate;
    s.samples.reserve(raw.size());
    for (short v : raw) s.samples.push_back(v / 32768.0f);
    // Trimming comes first so that the fades fall on the final edges, and the loudness is then set
    // on the speech without its surrounding silence.
    trim(s);
    soften_edges(s, 5, 10);
    normalise_loudness(s, speech_rms_db, speech_peak_db);
    return s;
}

std::optional<std::string> phones_fault(const std::string& phones) {
    const cst_phoneset* set = phoneset();
    auto known = [set](const std::string& name) {
        for (int i = 0; i < set->num_phones; ++i)
            if (name == set->phonenames[i]) return true;
        return false;
    };
    std::istringstream in(phones);
    int vowels = 0;
    for (std::string phone; in >> phone;) {
        std::string name = phone;
        const bool stressed = name.back() == '0' || name.back() == '1';
        if (stressed) name.pop_back();
        if (!known(name) || name == set->silence)
            return "\"" + phone + "\" is not a phone of " + speech_voice;
        const bool vowel = std::string(phone_feature_string(set, name.c_str(), "vc")) == "+";
        // Both mismatches fail here: a vowel without a digit, such as "ae", and a consonant with
        // one, such as "t1".
        if (vowel != stressed)
            return "\"" + phone + "\": a vowel carries its stress, 1 or 0, and only a vowel";
        vowels += vowel;
    }
    // An empty string also returns here, so front() and back() below have a character to look at.
    if (vowels == 0) return "\"" + phones + "\" has no vowel";
    if (phones.find("  ") != std::string::npos || phones.front() == ' ' || phones.back() == ' ')
        return "\"" + phones + "\": one space between phones and none around them";
    return std::nullopt;
}

// Gives the phones the voice really used, silences left out, in the notation phones_fault accepts:
// single spaces, and a stress digit on vowels only.
std::string spoken_phones(const std::string& text, const std::string& phones) {
    const utterance u = speak(text, phones);
    if (!u) throw std::runtime_error("flite could not speak \"" + text + "\"");
    std::string out;
    for (cst_item* s = relation_head(utt_relation(u.get(), "Segment")); s; s = item_next(s)) {
        std::string name = item_name(s);
        if (name == phoneset()->silence) continue;
        if (std::string(ffeature_string(s, "ph_vc")) == "+")
            name += ffeature_string(s, "R:SylStructure.parent.stress");
        out += (out.empty() ? "" : " ") + name;
    }
    return out;
}

}  // namespace bake
