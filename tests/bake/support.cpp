/*
 * Runs the baker and sox through the shell and turns what they leave behind into plain values that
 * tests can compare. Every command goes through run, which sends both streams to files in a
 * temporary folder and reads them back, and paths enter a command through quote. Folders become
 * maps of bytes, and PNGs become rows of pixels read by cairo. A failed command shows in the
 * status, an unreadable PNG in an image without size.
 */
#include "support.h"

#include <cairo.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace bake_test {

// The environment variable wins over the path built in; set but empty, it counts as not set.
fs::path assets_dir() {
    if (const char* env = std::getenv("HIJAA_ASSETS_DIR"); env && *env) return env;
    return HIJAA_ASSETS_DIR;
}

fs::path bake_exe() {
    return HIJAA_BAKE_EXE;
}

// Inside single quotes the shell takes each character as it is except the quote itself, so that
// one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quote(const fs::path& p) {
    std::string out = "'";
    for (char c : p.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

namespace {
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

run_result run(const std::string& command) {
    TempFolder capture("capture");
    const fs::path out = capture.path / "out", err = capture.path / "err";
    // The redirections are added at the end, so they bind to the last command of a line. A caller
    // with several commands has to group them.
    const int raw = std::system((command + " >" + quote(out) + " 2>" + quote(err)).c_str());
    run_result r;
    // system returns a wait status, not an exit code. A shell that did not exit normally gives -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

// The map sorts by path, so the order in which the disk lists files does not matter. Folders are
// not entries, and an empty one goes unseen.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = slurp(e.path());
    return files;
}

image load_png(const fs::path& file) {
    image img;
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    // On failure cairo returns a surface that carries the error, not null, so it is destroyed
    // either way and img keeps its zero size.
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        img.width = cairo_image_surface_get_width(s);
        img.height = cairo_image_surface_get_height(s);
        img.has_alpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        img.argb.resize(static_cast<std::size_t>(img.width) * img.height);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                unsigned v;
                // Rows lie stride bytes apart, which can be more than width * 4. Copying bytes
                // keeps the machine's own order, the one cairo stores pixels in.
                std::copy_n(data + y * stride + x * 4, 4, reinterpret_cast<unsigned char*>(&v));
                img.argb[static_cast<std::size_t>(y) * img.width + x] =
                    img.has_alpha ? v : (v | 0xff000000u);
            }
    }
    cairo_surface_destroy(s);
    return img;
}

int max_alpha(const image& img) {
    int a = 0;
    for (unsigned v : img.argb) a = std::max(a, static_cast<int>(v >> 24));
    return a;
}

namespace {
// Reads the number after the first place the name occurs; strtod skips the blanks between. A
// missing name gives -1000, the value sox_stats starts its levels with.
double field(const std::string& text, const std::string& name) {
    const auto at = text.find(name);
    if (at == std::string::npos) return -1000;
    return std::strtod(text.c_str() + at + name.size(), nullptr);
}
}  // namespace

sox_stats sound_stats(const fs::path& file) {
    // One shell for both questions: sox --i answers on stdout, stats on stderr.
    sox_stats s;
    const run_result r =
        run("{ sox --i " + quote(file) + " && sox " + quote(file) + " -n stats; }");
    if (r.status != 0) return s;
    s.length_s = field(r.err, "Length s");
    s.rms_db = field(r.err, "RMS lev dB");
    s.peak_db = field(r.err, "Pk lev dB");
    s.rate = static_cast<int>(field(r.out, "Sample Rate    :"));
    s.channels = static_cast<int>(field(r.out, "Channels       :"));
    s.ok = true;
    return s;
}

// Mixes to one channel, so there is one value per moment. No output gives an empty vector, and an
// odd last byte is dropped.
std::vector<short> decode(const fs::path& file) {
    const run_result r = run("sox " + quote(file) + " -t raw -e signed -b 16 -c 1 -");
    std::vector<short> samples(r.out.size() / 2);
    std::copy_n(r.out.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
    return samples;
}

}  // namespace bake_test
