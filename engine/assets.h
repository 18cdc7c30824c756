// What the engine knows of the baked pictures, sounds and fonts: names, frame counts,
// sizes, origins and collision boxes. Loading the files is the platform's business.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

using PictureId = int;
using SoundId = int;
using FontId = int;
inline constexpr int no_asset = -1;

struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
};

struct PictureInfo {
    std::string name;
    int frames = 1;
    int width = 0, height = 0;
    double xorig = 0, yorig = 0;
    Box bbox;           // in frame pixels, right and bottom exclusive
    std::string files;  // printf pattern with %d for the frame, relative to the asset folder
};

struct SoundInfo {
    std::string name;
    std::string file;
    int ms = 0;
    // Decoded as soon as the game starts, as opposed to when the game names it first (the
    // hundreds of pronunciations).
    bool early = false;
};

struct FontInfo {
    std::string name;
    std::string file;
    int size = 0;
};

class UnknownAsset : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class AssetCatalog {
  public:
    PictureId add_picture(PictureInfo info);
    SoundId add_sound(SoundInfo info);
    FontId add_font(FontInfo info);

    // Lookups by name throw UnknownAsset: a name the code uses and the bake lacks is an
    // installation fault, found at start-up.
    PictureId picture(std::string_view name) const;
    SoundId sound(std::string_view name) const;
    FontId font(std::string_view name) const;
    bool has_picture(std::string_view name) const;
    bool has_sound(std::string_view name) const;
    bool has_font(std::string_view name) const;

    const PictureInfo& picture_info(PictureId id) const { return pictures_.at(id); }
    const SoundInfo& sound_info(SoundId id) const { return sounds_.at(id); }
    const FontInfo& font_info(FontId id) const { return fonts_.at(id); }
    int picture_count() const { return static_cast<int>(pictures_.size()); }
    int sound_count() const { return static_cast<int>(sounds_.size()); }
    int font_count() const { return static_cast<int>(fonts_.size()); }

    std::string root;  // folder the relative file names start from

  private:
    std::vector<PictureInfo> pictures_;
    std::vector<SoundInfo> sounds_;
    std::vector<FontInfo> fonts_;
    std::unordered_map<std::string, int> picture_ids_, sound_ids_, font_ids_;
};

}  // namespace eng
