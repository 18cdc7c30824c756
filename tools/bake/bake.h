// The bake: decides which assets are out of date, makes them on a thread pool, and writes
// the manifest the game loads.
#pragma once

#include <filesystem>
#include <string>

namespace bake {

struct options {
    std::filesystem::path words;
    std::filesystem::path pronunciations;  // empty: the voice reads every word its own way
    std::filesystem::path out;
    std::filesystem::path fonts = "/usr/share/fonts/truetype/noto";
    int jobs = 0;  // 0: one per core
};

struct bake_result {
    int baked = 0, up_to_date = 0, removed = 0;
};

// Throws input_error for a bad word list or pronunciation list and std::runtime_error for
// anything else.
bake_result run_bake(const options& o);

// A grid of every frame of one baked picture, each labelled with its index, for review.
void write_contact_sheet(const std::filesystem::path& assets, const std::filesystem::path& fonts,
                         const std::string& picture, const std::filesystem::path& png);

}  // namespace bake
