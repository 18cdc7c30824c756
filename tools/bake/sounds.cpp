/*
 * Computes the sound effects and the menu tune sample by sample, with fixed seeds so that the
 * noise repeats from bake to bake. An effect starts as a silent buffer of its full length, has
 * tones or filtered noise written into it, and leaves through finished, which fades the ends and
 * sets the peak. menu_music instead mixes three circular layers and skips the fades, since a dip
 * at either end would be heard at each turn of the loop. sound_recipes pairs the functions with
 * names and versions but runs none of them.
 */
#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "random.h"

namespace bake {

namespace {

constexpr double two_pi = 2 * std::numbers::pi;
constexpr int rate = 44100;
constexpr double effect_peak_db = -3;

sound silence(double seconds) {
    sound s;
    s.rate = rate;
    s.samples.assign(static_cast<std::size_t>(std::lround(seconds * rate)), 0.0f);
    return s;
}

// Equal temperament around note 69 at 440 Hz: twelve notes double the frequency, so 81 gives 880
// Hz and 60 about 261.6 Hz.
double midi_hz(double note) {
    return 440 * std::pow(2.0, (note - 69) / 12);
}

// ratio multiplies the tone's base frequency, and decay_s is the time in which the partial falls
// to 1/e, about 37%, of its level.
struct partial {
    double ratio, amp, decay_s;
};

// A struck tone: partials with their own exponential decays and a short attack, so it rings
// like a mallet or a glass.
double struck(double t, double hz, const std::vector<partial>& partials, double attack_s) {
    if (t < 0) return 0;
    // A quarter sine lifts the level from 0 to 1 over attack_s, which keeps the start from
    // clicking.
    const double attack = t < attack_s ? std::sin(t / attack_s * std::numbers::pi / 2) : 1;
    double v = 0;
    for (const partial& p : partials)
        v += p.amp * std::exp(-t / p.decay_s) * std::sin(two_pi * hz * p.ratio * t);
    return attack * v;
}

// Mixes onto what the buffer already holds, so strikes can overlap. The buffer never grows: a tail
// that is still ringing at its end is cut there, and finished fades that cut.
void add_struck(sound& s, double at_s, double hz, const std::vector<partial>& partials, double amp,
                double attack_s = 0.003) {
    const auto start = static_cast<std::size_t>(at_s * s.rate);
    for (std::size_t i = start; i < s.samples.size(); ++i)
        s.samples[i] +=
            static_cast<float>(amp * struck((i - start) / double(s.rate), hz, partials, attack_s));
}

// The sound as effects are shipped: peak at -3 dBFS, no step at either end.
sound finished(sound s, double fade_out_ms = 8) {
    // The fades come first, so the peak is measured on the samples as they will ship.
    soften_edges(s, 1, fade_out_ms);
    normalise_peak(s, effect_peak_db);
    return s;
}

// An S-curve from 0 to 1 that is flat at both ends: 0.25 gives 0.156 and 0.5 gives 0.5. Because of
// the clamp, an envelope built on it holds at 1 once x passes 1.
double smoothstep(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

// Band-passed noise whose centre sweeps from one frequency to another, under a hump-shaped
// envelope peaking at peak_at (0..1 of the length).
sound noise_sweep(double seconds, double from_hz, double to_hz, double q, double peak_at,
                  std::uint64_t seed) {
    sound s = silence(seconds);
    seeded_random random(seed);
    svf first, second;
    const double n = static_cast<double>(s.samples.size());
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = i / n;
        // The sweep is geometric, so it covers equal musical intervals in equal times: from 300 to
        // 3200 Hz the halfway point is about 980 Hz, not 1750.
        const double cutoff = from_hz * std::pow(to_hz / from_hz, t);
        // Rises along the S-curve to 1 at peak_at, then falls as a square. With peak_at 0.62, t =
        // 0.81 is halfway down the fall and gives 0.25.
        const double env =
            t < peak_at ? smoothstep(t / peak_at) : std::pow(1 - (t - peak_at) / (1 - peak_at), 2);
        // Two filters in series narrow the band more than one would. Each keeps its own state, so
        // they cannot share an object.
        const double band =
            second.step(first.step(random.uniform(-1, 1), cutoff, q, rate), cutoff, q, rate);
        s.samples[i] = static_cast<float>(band * env);
    }
    return s;
}

sound woosh_1() {
    return finished(noise_sweep(0.6, 300, 3200, 1.4, 0.62, 11), 30);
}

sound woosh_2() {
    sound s = noise_sweep(0.5, 800, 5200, 0.8, 0.5, 12);
    one_pole smooth;
    for (float& v : s.samples) v = static_cast<float>(smooth.low(v, 6000, rate));
    return finished(s, 30);
}

sound wink() {
    sound s = silence(0.25);
    // The amplitudes here only balance the partials and the two notes against each other, as
    // finished rescales the sum.
    const std::vector<partial> bell = {{1, 1, 0.09}, {2, 0.25, 0.04}, {3.01, 0.08, 0.02}};
    add_struck(s, 0.0, midi_hz(91), bell, 0.7);  // G6
    add_struck(s, 0.055, midi_hz(98), {{1, 1, 0.12}, {2, 0.2, 0.05}, {3.01, 0.06, 0.02}},
               0.9);  // D7
    return finished(s, 20);
}

sound click() {
    sound s = silence(0.05);
    seeded_random random(21);
    svf band;
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = i / double(rate);
        // The noise tick dies with a 4 ms time constant and the 1250 Hz body with 10 ms, so the
        // click opens bright and ends on a pitch.
        const double tick =
            band.step(random.uniform(-1, 1), 2600, 2.5, rate) * std::exp(-t / 0.004);
        const double body = 0.5 * std::sin(two_pi * 1250 * t) * std::exp(-t / 0.01);
        s.samples[i] = static_cast<float>(tick + body);
    }
    return finished(s, 10);
}

sound click2() {
    sound s = silence(0.09);
    double phase = 0;
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = i / double(rate);
        const double hz = 380 + 620 * std::exp(-t / 0.012);
        // The pitch glides from 1000 Hz towards 380 Hz, so the phase is summed step by step.
        // Computing sin(two_pi * hz * t) with a changing hz would bend the pitch by a different
        // amount.
        phase += two_pi * hz / rate;
        const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.028);
        s.samples[i] = static_cast<float>(env * (std::sin(phase) + 0.15 * std::sin(2 * phase)));
    }
    return finished(s, 15);
}

sound correct() {
    sound s = silence(0.7);
    const std::vector<partial> chime = {{1, 1, 0.32}, {2, 0.22, 0.12}, {3, 0.07, 0.06}};
    const double notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    // The notes start 70 ms apart, at 0, 0.07, 0.14 and 0.21 s, which leaves the last and loudest
    // one 0.49 s to ring before the buffer ends.
    for (int k = 0; k < 4; ++k)
        add_struck(s, 0.07 * k, midi_hz(notes[k]), chime, k == 3 ? 0.9 : 0.7);
    add_struck(s, 0.21, midi_hz(72), {{1, 1, 0.3}}, 0.25);  // a low C under the top note
    return finished(s, 80);
}

sound wrong() {
    sound s = silence(0.5);
    // Adds one falling note. Its pitch starts 6% high and settles with a 20 ms time constant, and
    // the phase is summed because of that glide.
    auto bonk = [&s](double at, double hz, double decay, double amp) {
        double phase = 0;
        const auto start = static_cast<std::size_t>(at * rate);
        for (std::size_t i = start; i < s.samples.size(); ++i) {
            const double t = (i - start) / double(rate);
            phase += two_pi * hz * (1 + 0.06 * std::exp(-t / 0.02)) / rate;
            const double env = std::min(1.0, t / 0.006) * std::exp(-t / decay);
            s.samples[i] += static_cast<float>(
                amp * env *
                (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase)));
        }
    };
    bonk(0.0, midi_hz(58), 0.08, 0.8);   // B flat 3
    bonk(0.17, midi_hz(53), 0.13, 0.9);  // F 3
    one_pole soft;
    // Filtering after both notes are mixed runs one filter state through the overlap, where the
    // second note enters over the tail of the first.
    for (float& v : s.samples) v = static_cast<float>(soft.low(v, 1800, rate));
    return finished(s, 60);
}

sound eraser() {
    sound s = silence(0.3);
    seeded_random random(31);
    svf band;
    one_pole soft;
    const double n = static_cast<double>(s.samples.size());
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = i / n;
        const double cutoff = 5200 * std::pow(700.0 / 5200, t);
        // Full level is reached after 8% of the length, 24 ms, while the second factor already
        // falls and brings the end to nearly zero.
        const double env = smoothstep(t / 0.08) * std::pow(1 - t, 1.6);
        s.samples[i] = static_cast<float>(
            soft.low(band.step(random.uniform(-1, 1), cutoff, 1.5, rate), 7000, rate) * env);
    }
    return finished(s, 20);
}

sound lamp() {
    sound s = silence(0.45);
    const std::vector<partial> glass = {{1, 1, 0.26}, {2.76, 0.3, 0.1}, {5.4, 0.1, 0.05}};
    add_struck(s, 0.0, midi_hz(96), glass, 0.8);    // C7
    add_struck(s, 0.06, midi_hz(103), glass, 0.5);  // G7
    seeded_random random(41);
    for (int k = 0; k < 9; ++k) {
        // The time is drawn before the pitch, and swapping the two would change each sparkle
        // although the seed stays the same. Later sparkles are quieter: the amplitude is 0.115 at
        // 0.02 s and 0.048 at 0.3 s.
        const double at = random.uniform(0.02, 0.3), hz = random.uniform(4200, 7200);
        add_struck(s, at, hz, {{1, 1, 0.025}}, 0.12 * (1 - at * 2), 0.001);
    }
    return finished(s, 60);
}

sound locked() {
    sound s = silence(0.25);
    seeded_random random(51);
    // Phase and filter are fresh for each thud, but the generator is shared, so the second thud
    // continues the noise sequence. Reordering the calls or changing the buffer length therefore
    // changes its knock.
    auto thud = [&](double at, double hz, double amp) {
        double phase = 0;
        one_pole dull;
        const auto start = static_cast<std::size_t>(at * rate);
        for (std::size_t i = start; i < s.samples.size(); ++i) {
            const double t = (i - start) / double(rate);
            phase += two_pi * hz * (1 + 0.6 * std::exp(-t / 0.008)) / rate;
            const double body = std::sin(phase) * std::min(1.0, t / 0.002) * std::exp(-t / 0.035);
            const double knock = dull.low(random.uniform(-1, 1), 900, rate) * std::exp(-t / 0.006);
            s.samples[i] += static_cast<float>(amp * (body + 0.8 * knock));
        }
    };
    thud(0.0, 150, 0.9);
    thud(0.11, 125, 1.0);
    return finished(s, 20);
}

}  // namespace

// Builds the loop in three layers of 846720 samples each. They stay apart until the final mix
// because the echo is taken from the melody alone.
sound menu_music() {
    constexpr int bpm = 100;
    constexpr std::size_t beat = rate * 60 / bpm;  // 26460 samples, exact
    constexpr int beats = 32;                      // 8 bars: 19.2 s
    constexpr std::size_t length = beat * beats;
    std::vector<double> pad(length), melody(length), pulse(length);

    // Adds a voice circularly: whatever runs past the end sounds at the start.
    auto render = [](std::vector<double>& into, double at_beat, double seconds, auto&& voice) {
        const auto start = static_cast<std::size_t>(std::lround(at_beat * beat));
        const auto count = static_cast<std::size_t>(seconds * rate);
        // For example, the tune's last note starts at sample 793800 and lasts 79380, so its final
        // 26460 samples, one beat, land at the start of the loop.
        for (std::size_t i = 0; i < count; ++i)
            into[(start + i) % into.size()] += voice(i / double(rate));
    };

    const double chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {59, 62, 67}};
    const double roots[4] = {48, 45, 41, 43};
    const double bar_s = 4.0 * 60 / bpm;
    for (int bar = 0; bar < 8; ++bar) {
        const int c = bar % 4;
        for (double note : chords[c]) {
            const double hz = midi_hz(note);
            render(pad, bar * 4, bar_s + 0.8, [hz, bar_s](double t) {
                // The chord holds for its bar and then decays for 0.8 s under the next one, down
                // to about 2% when it is cut.
                const double env =
                    smoothstep(t / 0.35) * (t < bar_s ? 1 : std::exp(-(t - bar_s) / 0.2));
                // Two sines 0.2% either side of the pitch drift in and out of step, about once a
                // second for middle C, which gives the pad its slow movement.
                const double tone = std::sin(two_pi * hz * 0.998 * t) +
                                    std::sin(two_pi * hz * 1.002 * t) +
                                    0.25 * std::sin(two_pi * 2 * hz * t);
                return 0.05 * env * tone;
            });
        }
        for (int half = 0; half < 2; ++half) {
            // The first half of the bar plays the root itself and the second half the octave
            // above: 48, then 60 for the first chord.
            const double hz = midi_hz(roots[c] - (half ? 0 : 12) + 12);
            render(pad, bar * 4 + half * 2, 1.1, [hz](double t) {
                // The decay alone would still stand near 9% at 1.1 s, so the last 0.1 s ramps
                // linearly to zero to avoid a step.
                const double env = std::min(1.0, t / 0.006) * std::exp(-t / 0.45) *
                                   (t < 1.0 ? 1 : (1.1 - t) / 0.1);
                return 0.22 * env *
                       (std::sin(two_pi * hz * t) + 0.25 * std::sin(two_pi * 2 * hz * t));
            });
        }
    }

    // A pentatonic tune over C Am F G, twice, the second time answering the first.
    struct note {
        double beat, midi, velocity;
    };
    const std::vector<note> tune = {
        {0, 76, 1},    {1, 79, .8},  {2, 81, .9},  {2.5, 79, .7},  {3, 76, .8},    {4, 72, 1},
        {5.5, 74, .7}, {6, 76, .9},  {8, 81, 1},   {9, 79, .7},    {9.5, 81, .7},  {10, 84, .9},
        {11, 81, .8},  {12, 79, 1},  {14, 74, .8}, {15, 76, .7},   {15.5, 79, .7}, {16, 76, 1},
        {17, 79, .8},  {18, 84, .9}, {19, 86, .8}, {19.5, 84, .7}, {20, 81, 1},    {21.5, 79, .7},
        {22, 76, .9},  {24, 81, 1},  {25, 84, .8}, {26, 86, .8},   {26.5, 84, .7}, {27, 81, .8},
        {28, 79, 1},   {29, 76, .8}, {30, 74, .9}};
    const std::vector<partial> mallet = {{1, 1, 0.55}, {2, 0.18, 0.18}, {4, 0.1, 0.05}};
    for (const note& n : tune) {
        const double hz = midi_hz(n.midi), amp = 0.22 * n.velocity;
        render(melody, n.beat, 1.8,
               [&, hz, amp](double t) { return amp * struck(t, hz, mallet, 0.004); });
    }

    // A light shaker on the off-beats and a soft thump on each half bar keep it moving.
    seeded_random random(61);
    for (int b = 0; b < beats; ++b) {
        std::vector<double> grain(static_cast<std::size_t>(0.09 * rate));
        for (double& g : grain) g = random.uniform(-1, 1);
        render(pulse, b + 0.5, 0.09, [&grain](double t) {
            // grain and the render call both truncate 0.09 * rate, so this index stays inside the
            // vector.
            const auto i = static_cast<std::size_t>(t * rate);
            const double hiss = grain[i] - (i ? grain[i - 1] : 0);  // first difference: bright
            return 0.035 * hiss * std::min(1.0, t / 0.002) * std::exp(-t / 0.022);
        });
        if (b % 2 == 0)
            render(pulse, b, 0.25, [](double t) {
                const double hz = 55 * (1 + 1.2 * std::exp(-t / 0.02));
                return 0.25 * std::sin(two_pi * hz * t) * std::min(1.0, t / 0.003) *
                       std::exp(-t / 0.07);
            });
    }

    // An echo on the tune, also circular, three-quarters of a beat behind.
    const std::size_t delay = beat * 3 / 4;
    sound out;
    out.rate = rate;
    out.samples.resize(length);
    for (std::size_t i = 0; i < length; ++i) {
        // length is added before the subtraction because the indexes are unsigned and would wrap
        // below zero for small i. The second repeat lies two delays back, 0.9 s, at about the
        // square of the first one's level.
        const double echo = 0.32 * melody[(i + length - delay) % length] +
                            0.1 * melody[(i + 2 * length - 2 * delay) % length];
        out.samples[i] = static_cast<float>(pad[i] + melody[i] + echo + pulse[i]);
    }

    // Start the loop on the quietest point within a few milliseconds of the downbeat, so
    // the seam lands where the wave is near zero.
    std::size_t best = 0;
    double quietest = 1e9;
    // 220 samples, about 5 ms, so the search covers 441 starting points centred on the downbeat.
    const std::size_t reach = rate / 200;
    for (std::size_t k = 0; k <= 2 * reach; ++k) {
        const std::size_t i = (length - reach + k) % length;
        // Sample i and the one before it become the first and last of the loop after the rotation,
        // so both have to be small for a quiet seam.
        const double level =
            std::fabs(out.samples[i]) + std::fabs(out.samples[(i + length - 1) % length]);
        if (level < quietest) quietest = level, best = i;
    }
    // Rotating drops nothing: the length stays a whole number of beats, and the music only shifts
    // by up to 5 ms.
    std::rotate(out.samples.begin(), out.samples.begin() + static_cast<std::ptrdiff_t>(best),
                out.samples.end());
    normalise_peak(out, effect_peak_db);
    return out;
}

std::vector<sound_recipe> sound_recipes() {
    return {
        {"snd_woosh_1", "woosh1-1", woosh_1, 0.4f}, {"snd_woosh_2", "woosh2-1", woosh_2, 0.4f},
        {"snd_wink", "wink-1", wink, 0.4f},         {"sound_click", "click-1", click, 0.4f},
        {"sound_click2", "click2-1", click2, 0.4f}, {"sound_correct", "correct-1", correct, 0.4f},
        {"sound_wrong", "wrong-1", wrong, 0.4f},    {"sound_eraser", "eraser-1", eraser, 0.4f},
        {"sound_lamp", "lamp-1", lamp, 0.4f},       {"sound_locked", "locked-1", locked, 0.4f},
        {"music_mm", "music-1", menu_music, 0.3f},
    };
}

}  // namespace bake
