/*
 * Registers pictures, sounds and fonts by name and finds them again. Each sort has its own list
 * and name map, and an id is a position in that list, so one name may serve once in each sort.
 */
#include "engine/assets.h"

namespace eng {

namespace {

template <class Info>
int add(std::vector<Info>& list, std::unordered_map<std::string, int>& ids, Info info) {
    // A repeated name overwrites its record in place and keeps its id, so ids handed out earlier
    // lead to the new data.
    auto found = ids.find(info.name);
    if (found != ids.end()) {
        list[found->second] = std::move(info);
        return found->second;
    }
    // The size before the push is the new id, 0 for the first.
    int id = static_cast<int>(list.size());
    ids.emplace(info.name, id);
    list.push_back(std::move(info));
    return id;
}

int lookup(const std::unordered_map<std::string, int>& ids, std::string_view name,
           const char* what) {
    auto found = ids.find(std::string(name));
    // The message names the sort and the asset, as in "picture S_back_qamoos".
    if (found == ids.end()) throw UnknownAsset(std::string(what) + " " + std::string(name));
    return found->second;
}

}  // namespace

PictureId AssetCatalog::add_picture(PictureInfo info) {
    return add(pictures_, picture_ids_, std::move(info));
}
SoundId AssetCatalog::add_sound(SoundInfo info) {
    return add(sounds_, sound_ids_, std::move(info));
}
FontId AssetCatalog::add_font(FontInfo info) {
    return add(fonts_, font_ids_, std::move(info));
}

PictureId AssetCatalog::picture(std::string_view name) const {
    return lookup(picture_ids_, name, "picture");
}
SoundId AssetCatalog::sound(std::string_view name) const {
    return lookup(sound_ids_, name, "sound");
}
FontId AssetCatalog::font(std::string_view name) const {
    return lookup(font_ids_, name, "font");
}
bool AssetCatalog::has_picture(std::string_view name) const {
    return picture_ids_.count(std::string(name)) != 0;
}
bool AssetCatalog::has_sound(std::string_view name) const {
    return sound_ids_.count(std::string(name)) != 0;
}
bool AssetCatalog::has_font(std::string_view name) const {
    return font_ids_.count(std::string(name)) != 0;
}

}  // namespace eng
