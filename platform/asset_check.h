// Start-up's check of every baked file against what the bake recorded of it, its size and
// content hash, so that a truncated, zeroed or damaged file stops the game before frame 0
// instead of when it is first drawn or played.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct FileCheck {
    std::uint64_t bytes = 0;
    std::string xxh3;  // plat::content_hash of the bytes
};

struct CheckedFile {
    std::string path;
    FileCheck check;
};

// Throws AssetError naming the first file of the list that is missing or is not what the
// bake made. Reads the files on a few threads: the whole bake is about 12 MB.
void verify_files(const std::vector<CheckedFile>& files);

}  // namespace plat
