// Frame costs: logic alone, and logic with software drawing, in each screen's busiest state;
// start-up to the first drawn frame and its check of the baked files; a dictionary page turn.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "app/session.h"
#include "dictionary/pages.h"
#include "platform/asset_check.h"
#include "platform/manifest.h"
#include "platform/sdl/sdl_canvas.h"

namespace {

const eng::AssetCatalog& assets() {
    static const eng::AssetCatalog a = plat::load_manifest(HIJAA_ASSETS_DIR, false);
    return a;
}

app::Options headless() {
    app::Options o;
    o.headless = true;
    o.seed = 3;
    o.memory_storage = true;
    return o;
}

// The software renderer the headless captures use.
struct Software {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<plat::SdlCanvas> canvas;
    Software() {
        TTF_Init();
        IMG_Init(IMG_INIT_PNG);
        surface = SDL_CreateRGBSurfaceWithFormat(0, app::view_width, app::view_height, 32,
                                                 plat::pixel_format);
        renderer = SDL_CreateSoftwareRenderer(surface);
        canvas = std::make_unique<plat::SdlCanvas>(renderer, assets(), dict::cards_asked_ahead);
    }
    ~Software() {
        canvas.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

Software& software() {
    static Software s;
    return s;
}

std::unique_ptr<app::Session> fresh_session() {
    auto s = std::make_unique<app::Session>(assets(), headless());
    s->start();
    return s;
}

// The splash from its bounce to its cover: the busiest stretch of that screen.
void splash(benchmark::State& state, bool draw) {
    auto s = fresh_session();
    for (int i = 0; i < 60; ++i) s->advance({});
    for (auto _ : state) {
        if (s->frame() >= 170) {
            state.PauseTiming();
            s = fresh_session();
            for (int i = 0; i < 60; ++i) s->advance({});
            state.ResumeTiming();
        }
        s->advance({});
        if (draw) s->draw(*software().canvas);
    }
}

// A ten-letter word with all ten tiles sliding at once.
std::unique_ptr<app::Session> ten_tiles_in_flight() {
    auto s = fresh_session();
    for (int i = 0; i < 173; ++i) s->advance({});
    ctx::Context& g = s->context();
    g.g.word = 81;  // a ten-letter word
    g.g.kam7rf = 10;
    g.world.goto_screen(g.screen("room_game"));
    for (int t = 0; t < 10; ++t) {
        g.g.letteris = t + 1;
        eng::Entity& tile = g.world.create(g.kind("O_Final_letter_all"), 575 + 56.0 * t, 677, -5);
        tile.speed = 8;
        tile.direction = 180;
    }
    return s;
}

void ctx(benchmark::State& state, bool draw) {
    auto s = ten_tiles_in_flight();
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 30 == 0) {
            state.PauseTiming();
            s = ten_tiles_in_flight();
            state.ResumeTiming();
        }
        s->advance({});
        if (draw) s->draw(*software().canvas);
    }
}

std::unique_ptr<app::Session> dictionary_page() {
    auto s = fresh_session();
    for (int i = 0; i < 173; ++i) s->advance({});
    ctx::Context& g = s->context();
    g.g.qamoos = 410;
    g.g.qamoospage = 42;
    g.g.abletosay = 1;
    g.world.goto_screen(g.screen("room_qamoos"));
    return s;
}

void dictionary(benchmark::State& state, bool draw) {
    auto s = dictionary_page();
    for (auto _ : state) {
        s->advance({});
        if (draw) s->draw(*software().canvas);
    }
}

void BM_SplashLogic(benchmark::State& state) {
    splash(state, false);
}
void BM_SplashDrawn(benchmark::State& state) {
    splash(state, true);
}
void BM_GameTenTilesLogic(benchmark::State& state) {
    ctx(state, false);
}
void BM_GameTenTilesDrawn(benchmark::State& state) {
    ctx(state, true);
}
void BM_DictionaryLogic(benchmark::State& state) {
    dictionary(state, false);
}
void BM_DictionaryDrawn(benchmark::State& state) {
    dictionary(state, true);
}

// One page turn as a player makes it: the press and the 3 frames to the new page, each
// drawn, after half a second on the page before (in which the next cards are decoded).
void BM_DictionaryPageTurn(benchmark::State& state) {
    auto s = dictionary_page();
    app::ScriptEvent tap;
    tap.type = app::ScriptEvent::Type::press_kind;
    tap.kind = "O_next_qamoos";
    auto frame = [&](std::vector<app::ScriptEvent> due) {
        s->advance(due);
        s->draw(*software().canvas);
    };
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 30; ++i) frame({});
        state.ResumeTiming();
        frame({tap});
        for (int i = 0; i < 3; ++i) frame({});
    }
}

// From reading the manifest to the first frame drawn (the window's own set-up aside).
void BM_StartupToFirstFrame(benchmark::State& state) {
    software();
    for (auto _ : state) {
        eng::AssetCatalog a = plat::load_manifest(HIJAA_ASSETS_DIR, true);
        app::Session s(a, headless());
        s.start();
        plat::SdlCanvas canvas(software().renderer, a, dict::cards_asked_ahead);
        s.draw(canvas);
    }
}

// The part of start-up that checks every baked file against the bake's record of it.
void BM_AssetCheck(benchmark::State& state) {
    std::ifstream in(std::string(HIJAA_ASSETS_DIR) + "/manifest.json");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<plat::CheckedFile> files;
    plat::parse_manifest(text.str(), HIJAA_ASSETS_DIR, &files);
    for (auto _ : state) plat::verify_files(files);
}

BENCHMARK(BM_SplashLogic);
BENCHMARK(BM_SplashDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameTenTilesLogic);
BENCHMARK(BM_GameTenTilesDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DictionaryLogic);
BENCHMARK(BM_DictionaryDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DictionaryPageTurn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssetCheck)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
