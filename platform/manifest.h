// Reads the baker's manifest.json into the engine's asset catalogue.
#pragma once

#include <stdexcept>
#include <string>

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

// Loads folder/manifest.json; with check_files every file it names must exist.
eng::AssetCatalog load_manifest(const std::string& folder, bool check_files = true);

std::string frame_path(const eng::AssetCatalog& assets, eng::PictureId picture, int frame);

}  // namespace plat
