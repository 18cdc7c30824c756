// Reads the baker's manifest.json into the engine's asset catalogue.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.h"

namespace plat {

// What went wrong with the installed assets, with the file to blame.
class AssetError : public std::runtime_error {
  public:
    AssetError(std::string file, const std::string& what)
        : std::runtime_error(what), file_(std::move(file)) {}
    const std::string& file() const { return file_; }

  private:
    std::string file_;
};

struct CheckedFile;

// Loads folder/manifest.json; with check_files every file it names must be the one the bake
// made (its size and content hash), checked before this returns.
eng::AssetCatalog load_manifest(const std::string& folder, bool check_files = true);

// The manifest's text as a catalogue rooted at folder, with every number range-checked;
// files, when given, receives each file the catalogue names with the bake's record of it.
eng::AssetCatalog parse_manifest(std::string_view text, const std::string& folder,
                                 std::vector<CheckedFile>* files = nullptr);

std::string frame_path(const eng::AssetCatalog& assets, eng::PictureId picture, int frame);

}  // namespace plat
