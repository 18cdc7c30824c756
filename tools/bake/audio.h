// Sound building blocks: a mono sample buffer, a few oscillators and filters, and the Ogg
// Vorbis encoder every sound goes through.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bake {

struct sound {
    int rate = 44100;
    std::vector<float> samples;  // mono, -1..1

    int length_ms() const;
};

// Scales so the loudest sample sits at peak_db (dBFS).
void normalise_peak(sound& s, double peak_db);
// Scales so the RMS over the whole sound sits at rms_db, or lower where that would lift the
// loudest sample over peak_db.
void normalise_loudness(sound& s, double rms_db, double peak_db);
double rms_of(const sound& s);
// Linear fades over the first and last few milliseconds, so no sound starts or ends on a step.
void soften_edges(sound& s, double in_ms, double out_ms);
double peak_of(const sound& s);

// Encodes as Ogg Vorbis with a fixed stream serial, so the same samples give the same bytes.
std::string encode_vorbis(const sound& s, float quality, std::uint32_t serial);

// Two-pole state-variable filter; cutoff may change every sample for sweeps.
struct svf {
    double low = 0, band = 0;
    // Returns the band-pass output; low pass is left in low.
    double step(double in, double cutoff_hz, double q, int rate);
};

struct one_pole {
    double y = 0;
    double low(double in, double cutoff_hz, int rate);
};

}  // namespace bake
