// Helpers the baker's tests share: running programs, reading PNGs, asking sox about sounds.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace bake_test {

using test::TempFolder;

namespace fs = std::filesystem;

fs::path assets_dir();
fs::path bake_exe();

struct run_result {
    int status = -1;  // exit code
    std::string out, err;
};
// Runs a shell command line, capturing both streams.
run_result run(const std::string& command);
std::string quote(const fs::path& p);

// Every regular file under root, by path relative to root, with its bytes.
std::map<std::string, std::string> snapshot(const fs::path& root);

struct image {
    int width = 0, height = 0;
    bool has_alpha = false;
    std::vector<unsigned> argb;  // premultiplied, as cairo reads it
    bool loaded() const { return width > 0; }
};
image load_png(const fs::path& file);
int max_alpha(const image& img);

struct sox_stats {
    double length_s = 0, rms_db = -1000, peak_db = -1000;
    int rate = 0, channels = 0;
    bool ok = false;
};
sox_stats sound_stats(const fs::path& file);
// The decoded samples, as 16-bit values.
std::vector<short> decode(const fs::path& file);

}  // namespace bake_test
