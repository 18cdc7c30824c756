#include "platform/manifest.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

namespace plat {

namespace {

bool file_exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string expand(const std::string& pattern, int frame) {
    std::string out;
    auto at = pattern.find("%d");
    if (at == std::string::npos) return pattern;
    return pattern.substr(0, at) + std::to_string(frame) + pattern.substr(at + 2);
}

}  // namespace

std::string frame_path(const eng::AssetCatalog& assets, eng::PictureId picture, int frame) {
    return assets.root + "/" + expand(assets.picture_info(picture).files, frame);
}

eng::AssetCatalog load_manifest(const std::string& folder, bool check_files) {
    const std::string path = folder + "/manifest.json";
    std::ifstream in(path);
    if (!in) throw AssetError(path, "missing");
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        throw AssetError(path, std::string("unreadable: ") + e.what());
    }
    eng::AssetCatalog assets;
    assets.root = folder;
    try {
        for (const auto& [name, p] : doc.at("pictures").items()) {
            eng::PictureInfo info;
            info.name = name;
            info.frames = p.at("frames").get<int>();
            info.width = p.at("width").get<int>();
            info.height = p.at("height").get<int>();
            info.xorig = p.at("xorig").get<double>();
            info.yorig = p.at("yorig").get<double>();
            const auto& b = p.at("bbox");
            info.bbox = {b.at(0).get<double>(), b.at(1).get<double>(), b.at(2).get<double>(),
                         b.at(3).get<double>()};
            info.files = p.at("files").get<std::string>();
            if (info.frames < 1) throw AssetError(path, "picture " + name + " has no frames");
            assets.add_picture(std::move(info));
        }
        for (const auto& [name, s] : doc.at("sounds").items()) {
            assets.add_sound({name, s.at("file").get<std::string>(), s.at("ms").get<int>()});
        }
        for (const auto& [name, f] : doc.at("fonts").items()) {
            assets.add_font({name, f.at("file").get<std::string>(), f.at("size").get<int>()});
        }
    } catch (const AssetError&) {
        throw;
    } catch (const std::exception& e) {
        throw AssetError(path, std::string("malformed: ") + e.what());
    }
    if (check_files) {
        for (int i = 0; i < assets.picture_count(); ++i) {
            for (int f = 0; f < assets.picture_info(i).frames; ++f) {
                std::string file = frame_path(assets, i, f);
                if (!file_exists(file)) throw AssetError(file, "missing");
            }
        }
        for (int i = 0; i < assets.sound_count(); ++i) {
            std::string file = folder + "/" + assets.sound_info(i).file;
            if (!file_exists(file)) throw AssetError(file, "missing");
        }
        for (int i = 0; i < assets.font_count(); ++i) {
            std::string file = folder + "/" + assets.font_info(i).file;
            if (!file_exists(file)) throw AssetError(file, "missing");
        }
    }
    return assets;
}

}  // namespace plat
