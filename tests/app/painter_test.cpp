// A frame drawn by the painter (skipping frames in which nothing drawn changed, drawing a
// moving picture over a cached layer) is the same picture as the frame drawn whole.
#include "app/painter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>

#include "app/script.h"
#include "app/session.h"
#include "dictionary/pages.h"
#include "platform/manifest.h"
#include "platform/sdl/sdl_canvas.h"
#include "tests/support/binary.h"
#include "tests/support/temp_folder.h"

namespace {

// The catalogue loads on the first call and stays for the whole process, so the session and both
// canvases work from the same one.
const eng::AssetCatalog& assets() {
    static const eng::AssetCatalog a = plat::load_manifest(HIJAA_ASSETS_DIR, false);
    return a;
}

// A software renderer on a surface of the view's size, as headless captures draw.
struct Surface {
    // Members initialise in the order they are declared: the renderer needs the surface and the
    // canvas needs the renderer, so these three can't be reordered.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, app::view_width, app::view_height, 32,
                                                          plat::pixel_format);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<plat::SdlCanvas> canvas =
        std::make_unique<plat::SdlCanvas>(renderer, assets(), dict::cards_asked_ahead);
    ~Surface() {
        // A member is destroyed only after the destructor's body has run, so without this reset
        // the canvas would outlive the renderer it was made with.
        canvas.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    bool same_pixels(const Surface& other) const {
        // Compares whole rows by pitch, with no tolerance: one differing byte fails. Both surfaces
        // have the same size and format, so one pitch serves for both.
        return std::memcmp(surface->pixels, other.surface->pixels,
                           static_cast<std::size_t>(surface->pitch) * surface->h) == 0;
    }
};

// Passes everything on, counting the frames drawn over the cached layer.
class CountingCanvas final : public eng::Canvas {
  public:
    // Only a reference is kept, so the inner canvas must outlive this one.
    explicit CountingCanvas(eng::Canvas& inner) : inner_(inner) {}
    void clear(eng::Color c) override { inner_.clear(c); }
    void picture(eng::PictureId p, int f, double x, double y, double xs, double ys, double a,
                 eng::Color t, double al) override {
        inner_.picture(p, f, x, y, xs, ys, a, t, al);
    }
    void text(eng::FontId f, std::string_view s, double x, double y, eng::HAlign h, eng::VAlign v,
              eng::Color c, double a) override {
        inner_.text(f, s, x, y, h, v, c, a);
    }
    void rect(double x, double y, double w, double h, eng::Color c, double a) override {
        inner_.rect(x, y, w, h, c, a);
    }
    void keep_at_scale(eng::PictureId p, double s) override { inner_.keep_at_scale(p, s); }
    void prefetch(eng::PictureId p, int f, double s) override { inner_.prefetch(p, f, s); }
    bool begin_layer() override { return inner_.begin_layer(); }
    void end_layer() override { inner_.end_layer(); }
    // Counted here and not in begin_layer, so a layer that is built but never drawn doesn't count.
    void draw_layer() override {
        ++layered;
        inner_.draw_layer();
    }
    int layered = 0;

  private:
    eng::Canvas& inner_;
};

// The script path is relative to the source folder. The last frame is included, so 1300 compares
// 1301 pictures, from frame 0 on.
struct Replay {
    const char* script;
    std::uint64_t seed;
    std::int64_t frames;
};

class PainterReplay : public ::testing::TestWithParam<Replay> {
  protected:
    static void SetUpTestSuite() {
        TTF_Init();
        IMG_Init(IMG_INIT_PNG);
    }
};

// One session feeds both surfaces: the painter updates the first and session.draw redraws the
// second in full, with no advance between them, so any difference comes from the painter.
TEST_P(PainterReplay, EveryFrameMatchesTheFrameDrawnWhole) {
    const Replay& r = GetParam();
    std::ifstream in(std::string(HIJAA_SOURCE_DIR) + "/" + r.script);
    app::ParsedScript script = app::parse_script(in);
    ASSERT_TRUE(script.error.empty()) << script.error;
    app::Options o;
    o.headless = true;
    o.seed = r.seed;
    o.memory_storage = true;
    app::Session session(assets(), o);
    Surface painted, whole;
    CountingCanvas counting(*painted.canvas);
    app::Painter painter;
    int skipped = 0;
    std::size_t next = 0;
    session.start();
    for (std::int64_t f = 0; f <= r.frames; ++f) {
        if (f > 0) {
            std::vector<app::ScriptEvent> due;
            // The index only moves forward, so the script's events must be in frame order. With
            // events at 5, 5 and 9, frame 5 takes the first two and the index waits at the third
            // until frame 9.
            for (; next < script.events.size() && script.events[next].frame <= f; ++next)
                if (script.events[next].frame == f) due.push_back(script.events[next]);
            session.advance(due);
        }
        // After a skip the surface still holds the earlier picture and is compared all the same,
        // so a frame skipped wrongly fails here.
        if (!painter.paint(session, counting, false)) ++skipped;
        session.draw(*whole.canvas);
        ASSERT_TRUE(painted.same_pixels(whole)) << r.script << ": frame " << f << " differs";
    }
    // Both savings were in play: still frames were skipped, moving ones drawn over a layer.
    EXPECT_GT(skipped, 20);
    // A painter that redrew everything would pass each comparison, so the count has to be checked
    // separately.
    EXPECT_GT(counting.layered, 20);
}

INSTANTIATE_TEST_SUITE_P(Replays, PainterReplay,
                         ::testing::Values(Replay{"docs/tour.script", 4, 1300},
                                           Replay{"tests/replays/game.script", 21, 1156}));

// The harness's captures go through the same painter: with it and without it (the whole
// frame drawn every time) they are the same files.
TEST(PainterCaptures, TheSameWithAndWithoutSkipping) {
    // Runs of neighbouring frames, such as 250 to 252, compare consecutive pictures. The last
    // entry equals the --frames value below; a later one needs that raised too.
    const std::vector<int> frames = {120, 250, 251, 252, 290, 291, 362, 363, 470, 600};
    // Each run has its own folder for data and captures, so neither sees the other's stored values
    // or overwrites its files of the same name.
    const test::TempFolder painted_folder("captures_painted"), whole_folder("captures_whole");
    auto run = [&](bool whole) {
        const std::string dir = (whole ? whole_folder : painted_folder).path.string();
        std::vector<std::string> args = {"--headless",
                                         "--seed",
                                         "4",
                                         "--frames",
                                         "600",
                                         "--script",
                                         std::string(HIJAA_SOURCE_DIR) + "/docs/tour.script",
                                         "--data-dir",
                                         dir};
        if (whole) args.push_back("--full-redraw");
        for (int f : frames) {
            args.push_back("--capture");
            std::string capture = std::to_string(f);
            // Builds frame:path, for example 120:<dir>/120.png.
            capture += ':';
            capture += dir;
            capture += '/';
            capture += std::to_string(f);
            capture += ".png";
            args.push_back(capture);
        }
        test::BinaryRun run = test::run_hijaa(args);
        // ASSERT_EQ can't be used in a lambda that returns a value, so a failed run is recorded
        // and the test goes on.
        EXPECT_EQ(run.exit_code, 0) << run.stderr_text;
        return dir;
    };
    const std::string painted = run(false), whole = run(true);
    auto bytes = [](const std::string& path) {
        // A file that can't be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (int f : frames) {
        std::string name = std::to_string(f);
        name += ".png";
        const std::string a = bytes(painted + '/' + name);
        // Without this check, two missing captures would compare as equal.
        ASSERT_FALSE(a.empty()) << "no capture of frame " << f;
        // Comparing inside EXPECT_TRUE keeps the raw PNG bytes out of the failure message.
        EXPECT_TRUE(a == bytes(whole + '/' + name)) << "frame " << f << " differs";
    }
}

}  // namespace
