/*
 * Measures and shapes mono float samples in memory, then turns them into a complete Ogg Vorbis
 * stream held in a string. The level functions measure first and then multiply the whole buffer by
 * one factor, so the shape of the wave is kept. The two filters work a sample at a time and keep
 * their state in the object, so one object serves one signal, fed in order. The encoder leaves its
 * input unchanged and throws if the library refuses the settings.
 */
#include "audio.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace bake {

int sound::length_ms() const {
    // Rounds to the nearest millisecond: 22050 samples at 44100 Hz give 500.
    return static_cast<int>(std::lround(samples.size() * 1000.0 / rate));
}

double peak_of(const sound& s) {
    double peak = 0;
    for (float v : s.samples) peak = std::max(peak, static_cast<double>(std::fabs(v)));
    return peak;
}

double rms_of(const sound& s) {
    double sum = 0;
    for (float v : s.samples) sum += static_cast<double>(v) * v;
    return s.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.samples.size()));
}

namespace {
void scale(sound& s, double k) {
    for (float& v : s.samples) v = static_cast<float>(v * k);
}
// Decibels to an amplitude factor: 0 gives 1, -20 gives 0.1.
double gain(double db) {
    return std::pow(10.0, db / 20);
}
}  // namespace

void normalise_peak(sound& s, double peak_db) {
    const double peak = peak_of(s);
    // Silence has no factor that could raise it to the target, so it stays as it is.
    if (peak > 0) scale(s, gain(peak_db) / peak);
}

void normalise_loudness(sound& s, double rms_db, double peak_db) {
    const double rms = rms_of(s), peak = peak_of(s);
    // The smaller factor wins. An RMS of 0.1 and a peak of 0.8 with targets of -14 and -1 dB ask
    // for 1.995 and 1.114, so the peak decides.
    if (rms > 0) scale(s, std::min(gain(rms_db) / rms, gain(peak_db) / peak));
}

void soften_edges(sound& s, double in_ms, double out_ms) {
    const auto n = s.samples.size();
    // Each fade is cut to the length of the sound; in a short one they overlap and their factors
    // multiply.
    const auto in = std::min<std::size_t>(n, static_cast<std::size_t>(in_ms * s.rate / 1000));
    const auto out = std::min<std::size_t>(n, static_cast<std::size_t>(out_ms * s.rate / 1000));
    for (std::size_t i = 0; i < in; ++i) s.samples[i] *= static_cast<float>(i) / in;
    for (std::size_t i = 0; i < out; ++i) s.samples[n - 1 - i] *= static_cast<float>(i) / out;
}

std::string encode_vorbis(const sound& s, float quality, std::uint32_t serial) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, s.rate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("vorbis refused the encoder settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(serial & 0x7fffffff));

    std::string out;
    ogg_page page;
    auto put = [&out](const ogg_page& p) {
        out.append(reinterpret_cast<const char*>(p.header), static_cast<std::size_t>(p.header_len));
        out.append(reinterpret_cast<const char*>(p.body), static_cast<std::size_t>(p.body_len));
    };
    ogg_packet header, header_comment, header_code;
    vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
    // The three Vorbis headers come first and in this order; the flush after them makes audio
    // start on a new page.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &header_comment);
    ogg_stream_packetin(&stream, &header_code);
    while (ogg_stream_flush(&stream, &page)) put(page);

    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) put(page);
            }
        }
    };
    constexpr std::size_t chunk = 4096;
    for (std::size_t at = 0; at < s.samples.size(); at += chunk) {
        const std::size_t n = std::min(chunk, s.samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        std::copy_n(s.samples.begin() + static_cast<std::ptrdiff_t>(at), n, buffer[0]);
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    // Zero samples mark the end of the stream, and the encoder then gives out what it still holds.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page)) put(page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

double svf::step(double in, double cutoff_hz, double q, int rate) {
    // Chamberlin form; stable while f stays well under 1, which the clamp keeps.
    const double f = std::min(1.2, 2 * std::sin(std::numbers::pi * cutoff_hz / rate));
    low += f * band;
    const double high = in - low - band / q;
    band += f * high;
    return band;
}

double one_pole::low(double in, double cutoff_hz, int rate) {
    // The share of the gap closed per sample: 1000 Hz at 44100 gives about 0.133.
    const double a = 1 - std::exp(-2 * std::numbers::pi * cutoff_hz / rate);
    y += a * (in - y);
    return y;
}

}  // namespace bake
