/*
 * Turns the bake's JSON manifest into an asset catalogue and, when asked, checks the files it
 * names. load_manifest reads the text, parse_manifest builds the catalogue through Reader, and
 * checked_files then walks that catalogue to pair each file with its recorded size and hash for
 * verify_files. Problems found here are thrown as AssetError carrying the manifest's path, so a
 * caller gets a complete catalogue or none.
 */
#include "platform/manifest.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/asset_check.h"
#include "platform/file_read.h"

namespace plat {

namespace {

using nlohmann::json;

constexpr std::size_t max_manifest_bytes = 16u << 20;
// Wider than anything the bake draws, and far inside what an int and a float hold exactly.
constexpr double max_pixels = 16384;

// Puts the frame number in place of the first %d: "a_%d.png" with frame 3 gives "a_3.png". A
// pattern without %d names the same file for all frames.
std::string expand(const std::string& pattern, int frame) {
    auto at = pattern.find("%d");
    if (at == std::string::npos) return pattern;
    return pattern.substr(0, at) + std::to_string(frame) + pattern.substr(at + 2);
}

// Reads the manifest's values, each checked against the range the game can use before it
// is converted: "frames": 1e10 is a broken manifest, not an overflowing int.
class Reader {
  public:
    explicit Reader(std::string path) : path_(std::move(path)) {}

    // Being noreturn, this lets the checks below go straight on to use the value they have just
    // tested.
    [[noreturn]] void broken(const std::string& why) const {
        throw AssetError(path_, "broken: " + why);
    }

    // The test comes first because indexing a const json object with an absent key is undefined.
    // The reference returned points into the parsed document, which must outlive it.
    const json& at(const json& object, const std::string& where, const char* key) const {
        if (!object.is_object() || !object.contains(key)) broken(where + " has no " + key);
        return object[key];
    }
    double number(const json& v, const std::string& where, double lo, double hi) const {
        // The type test must stay first: get<double>() on a text or a list would throw the JSON
        // library's own exception instead of an AssetError. Both bounds are allowed values.
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo ||
            v.get<double>() > hi)
            broken(where + " is " + v.dump() + ", not a number from " + shown(lo) + " to " +
                   shown(hi));
        return v.get<double>();
    }
    // Judges the value, not its spelling: 3 and 3.0 pass, 3.5 does not.
    double whole(const json& v, const std::string& where, double lo, double hi) const {
        double n = number(v, where, lo, hi);
        if (n != std::floor(n)) broken(where + " is " + v.dump() + ", not a whole number");
        return n;
    }
    // The cast cannot overflow, since the value has already been held between two int bounds.
    int whole(const json& object, const std::string& where, const char* key, int lo, int hi) const {
        return static_cast<int>(whole(at(object, where, key), where + "." + key, lo, hi));
    }
    double number(const json& object, const std::string& where, const char* key) const {
        return number(at(object, where, key), where + "." + key, -max_pixels, max_pixels);
    }
    bool flag(const json& object, const std::string& where, const char* key) const {
        const json& v = at(object, where, key);
        if (!v.is_boolean()) broken(where + "." + key + " is " + v.dump() + ", not true or false");
        return v.get<bool>();
    }
    std::string text(const json& object, const std::string& where, const char* key) const {
        const json& v = at(object, where, key);
        if (!v.is_string()) broken(where + "." + key + " is no text");
        return v.get<std::string>();
    }
    const json& section(const json& doc, const char* key) const {
        const json& s = at(doc, "the manifest", key);
        if (!s.is_object()) broken(std::string(key) + " is no list");
        return s;
    }

  private:
    // Whole bounds are printed without a fraction: 16384 appears as "16384", where dump() would
    // give "16384.0".
    static std::string shown(double v) {
        return v == std::floor(v) ? std::to_string(static_cast<long long>(v)) : json(v).dump();
    }
    std::string path_;
};

eng::PictureInfo read_picture(const Reader& r, const std::string& name, const json& p) {
    const std::string where = "pictures." + name;
    eng::PictureInfo info;
    info.name = name;
    info.frames = r.whole(p, where, "frames", 1, 10000);
    info.width = r.whole(p, where, "width", 1, static_cast<int>(max_pixels));
    info.height = r.whole(p, where, "height", 1, static_cast<int>(max_pixels));
    info.xorig = r.number(p, where, "xorig");
    info.yorig = r.number(p, where, "yorig");
    const json& b = r.at(p, where, "bbox");
    double box[4];
    for (int i = 0; i < 4; ++i) {
        const std::string at = where + ".bbox[" + std::to_string(i) + "]";
        // The shape is tested before b is indexed, as a const json array does not check its index.
        if (!b.is_array() || b.size() != 4) r.broken(where + ".bbox is not four numbers");
        box[i] = r.number(b[static_cast<std::size_t>(i)], at, -max_pixels, max_pixels);
    }
    info.bbox = {box[0], box[1], box[2], box[3]};
    info.files = r.text(p, where, "files");
    return info;
}

// Every file the catalogue names, with what the bake recorded of it.
std::vector<CheckedFile> checked_files(const Reader& r, const eng::AssetCatalog& assets,
                                       const json& checks, const std::string& manifest) {
    // Pictures, then sounds, then fonts: verify_files names the first bad file in this order. A
    // picture of 3 frames with "a_%d.png" adds a_0.png, a_1.png and a_2.png.
    std::vector<std::string> names;
    for (int i = 0; i < assets.picture_count(); ++i)
        for (int f = 0; f < assets.picture_info(i).frames; ++f)
            names.push_back(expand(assets.picture_info(i).files, f));
    for (int i = 0; i < assets.sound_count(); ++i) names.push_back(assets.sound_info(i).file);
    for (int i = 0; i < assets.font_count(); ++i) names.push_back(assets.font_info(i).file);
    std::vector<CheckedFile> files;
    for (const std::string& name : names) {
        const std::string path = assets.root + "/" + name;
        // A file without a recorded check stops the load rather than going unchecked.
        if (!checks.contains(name))
            throw AssetError(manifest, "from an older bake: it has no check of " + name);
        const json& c = checks[name];
        const std::string where = "files." + name;
        // The 1e12 ceiling is well within what a double holds exactly, so the byte count survives
        // the conversion.
        FileCheck check{
            static_cast<std::uint64_t>(r.whole(r.at(c, where, "bytes"), where + ".bytes", 0, 1e12)),
            r.text(c, where, "xxh3")};
        files.push_back({path, check});
    }
    return files;
}

}  // namespace

// Builds the path the same way as checked_files, so the file drawn is the one that was checked;
// frames count from 0.
std::string frame_path(const eng::AssetCatalog& assets, eng::PictureId picture, int frame) {
    return assets.root + "/" + expand(assets.picture_info(picture).files, frame);
}

eng::AssetCatalog parse_manifest(std::string_view text, const std::string& folder,
                                 std::vector<CheckedFile>* files) {
    const std::string path = folder + "/manifest.json";
    // The last argument turns parse exceptions off; malformed text comes back as a discarded
    // value, tested next.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) throw AssetError(path, "unreadable: not JSON");
    Reader r(path);
    eng::AssetCatalog assets;
    assets.root = folder;
    // The JSON library keeps object keys sorted, so entries are added in name order, whatever
    // their order in the text.
    for (const auto& [name, p] : r.section(doc, "pictures").items())
        assets.add_picture(read_picture(r, name, p));
    for (const auto& [name, s] : r.section(doc, "sounds").items()) {
        const std::string where = "sounds." + name;
        assets.add_sound({name, r.text(s, where, "file"), r.whole(s, where, "ms", 0, 86'400'000),
                          r.flag(s, where, "early")});
    }
    for (const auto& [name, f] : r.section(doc, "fonts").items()) {
        const std::string where = "fonts." + name;
        assets.add_font({name, r.text(f, where, "file"), r.whole(f, where, "size", 1, 1000)});
    }
    // Must follow the three loops, because the list of files comes from the finished catalogue.
    // With a null files, a manifest without a "files" section still loads.
    if (files) {
        if (!doc.contains("files"))
            throw AssetError(path, "from an older bake: it records no file checks");
        *files = checked_files(r, assets, r.section(doc, "files"), path);
    }
    return assets;
}

eng::AssetCatalog load_manifest(const std::string& folder, bool check_files) {
    const std::string path = folder + "/manifest.json";
    FileRead file = read_regular_file(path, max_manifest_bytes);
    // Tested before the fault, which is empty for a missing file; without this an absent manifest
    // would be parsed as empty text and reported as not JSON.
    if (file.missing) throw AssetError(path, "missing");
    if (!file.fault.empty()) throw AssetError(path, "unreadable: " + file.fault);
    std::vector<CheckedFile> files;
    eng::AssetCatalog assets = parse_manifest(file.bytes, folder, check_files ? &files : nullptr);
    // The files are read only after the whole manifest has parsed, so a broken manifest is
    // reported before a damaged asset.
    if (check_files) verify_files(files);
    return assets;
}

}  // namespace plat
