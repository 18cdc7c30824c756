// The SDL canvas with a picture that cannot be decoded: the fault is found once and
// remembered, not decoded again on every frame, and drawing it names the file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/manifest.h"
#include "platform/sdl/sdl_canvas.h"

// SDL keeps the error text of a thread it did not start (the decoder) for good; the sanitizer
// build would count that as this program's leak.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2-2.0.so\n";
}

namespace {

namespace fs = std::filesystem;

std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

struct SoftwareTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, plat::pixel_format);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

TEST(SdlCanvas, APictureThatCannotBeDecodedIsTriedOnceAndNamedWhenDrawn) {
    const fs::path dir = fs::temp_directory_path() / ("hijaa_canvas_" + std::to_string(::getpid()));
    fs::create_directories(dir / "card");
    // A baked word card cut in half: libpng complains on every attempt to decode it.
    const std::string png =
        bytes_of(fs::path(HIJAA_ASSETS_DIR) / "pictures/S_ARABIC_WORD_000_099/0.png");
    std::ofstream(dir / "card/0.png", std::ios::binary) << png.substr(0, png.size() / 2);
    eng::AssetCatalog assets;
    assets.root = dir.string();
    const eng::PictureId card = assets.add_picture({"S_card", 1, 10, 10, 0, 0, {}, "card/%d.png"});

    SoftwareTarget target;
    ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
    {
        plat::SdlCanvas canvas(target.renderer, assets, 8);
        ::testing::internal::CaptureStderr();
        // The dictionary asks for the next pages' cards on every frame.
        for (int frame = 0; frame < 100; ++frame) {
            canvas.clear(eng::black);
            canvas.prefetch(card, 0, 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_LE(count(said, "libpng error"), 1) << said;
        try {
            canvas.picture(card, 0, 0, 0, 1, 1, 0, eng::white, 1);
            ADD_FAILURE() << "drew a picture that cannot be decoded";
        } catch (const plat::AssetError& e) {
            EXPECT_EQ(e.file(), (dir / "card/0.png").string());
        }
    }
    fs::remove_all(dir);
}

TEST(SdlCanvas, AFrameTheBakeDidNotMakeIsAnAssetFaultNamingIt) {
    eng::AssetCatalog assets;
    assets.root = HIJAA_ASSETS_DIR;
    const eng::PictureId logo =
        assets.add_picture({"S_logo", 1, 10, 10, 0, 0, {}, "pictures/S_logo/%d.png"});
    SoftwareTarget target;
    plat::SdlCanvas canvas(target.renderer, assets, 8);
    try {
        canvas.picture(logo, 3, 0, 0, 1, 1, 0, eng::white, 1);
        ADD_FAILURE() << "drew a frame the bake did not make";
    } catch (const plat::AssetError& e) {
        EXPECT_EQ(e.file(), std::string(HIJAA_ASSETS_DIR) + "/pictures/S_logo/3.png");
        EXPECT_STREQ(e.what(), "missing (the bake made frames 0..0)");
    }
}

}  // namespace
