// The SDL canvas with a picture that cannot be decoded: the fault is found once and
// remembered, not decoded again on every frame, and drawing it names the file. And the
// cards asked ahead stay ready to draw beside what a still page keeps drawing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/manifest.h"
#include "platform/sdl/sdl_canvas.h"
#include "tests/support/temp_folder.h"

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
    const test::TempFolder folder("canvas");
    const fs::path dir = folder.path;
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

// A dictionary page as the game draws it: the ground and ten cards into the cached layer,
// then, while a word is spoken, only the layer and the speaker's animation over it.
TEST(SdlCanvas, CardsAskedAheadStayReadyWhileAStillPageAnimates) {
    const test::TempFolder folder("ahead");
    const fs::path dir = folder.path;
    eng::AssetCatalog assets = plat::load_manifest(HIJAA_ASSETS_DIR, false);
    const eng::PictureId ground = assets.picture("S_bg_qamoos");
    const eng::PictureId cards = assets.picture("S_ARABIC_WORD_400_499");
    const eng::PictureId speaker = assets.picture("S_play_sound_animation");
    for (eng::PictureId p : {ground, cards, speaker})
        for (int f = 0; f < assets.picture_info(p).frames; ++f) {
            const fs::path from = plat::frame_path(assets, p, f);
            const fs::path to = dir / fs::relative(from, HIJAA_ASSETS_DIR);
            fs::create_directories(to.parent_path());
            fs::copy_file(from, to);
        }
    assets.root = dir.string();
    constexpr double scale = 0.55;
    constexpr int page = 10, ahead = 40;  // the four pages one turn away
    auto draw_cards = [&](plat::SdlCanvas& canvas, int first) {
        for (int f = first; f < first + page; ++f) {
            canvas.keep_at_scale(cards, scale);
            canvas.picture(cards, f, 593, 80 + (f - first) * 100, scale, scale, 0, eng::black, 0.2);
            canvas.picture(cards, f, 590, 77 + (f - first) * 100, scale, scale, 0, eng::white, 1);
        }
    };
    auto layer_of_page = [&](plat::SdlCanvas& canvas, int first) {
        ASSERT_TRUE(canvas.begin_layer());
        canvas.clear(eng::black);
        canvas.picture(ground, 0, 0, 0, 1, 1, 0, eng::white, 1);
        draw_cards(canvas, first);
        canvas.end_layer();
        canvas.draw_layer();
    };

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1370, 32, plat::pixel_format);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        plat::SdlCanvas canvas(renderer, assets, ahead);
        layer_of_page(canvas, 0);
        for (int f = page; f < page + ahead; ++f) canvas.prefetch(cards, f, scale);
        for (int frame = 0; frame < 120; ++frame) {
            canvas.draw_layer();
            canvas.picture(speaker, frame % assets.picture_info(speaker).frames, 70, 280, 1, 1, 0,
                           eng::white, 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            canvas.prepare_ahead();
        }
        // Drawn from here on, a card no longer ready would be decoded from a file now gone.
        for (int f = page; f < page + ahead; ++f) fs::remove(plat::frame_path(assets, cards, f));
        for (int first = page; first < page + ahead; first += page) {
            SCOPED_TRACE("the page of card " + std::to_string(first));
            EXPECT_NO_THROW(layer_of_page(canvas, first));
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
