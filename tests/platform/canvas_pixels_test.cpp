// What the SDL canvas keeps between drawings (decoded frames, looks made once, rendered
// texts, the layer, frames decoded ahead) never changes a pixel: each drawing through its
// caches equals the same drawing on a canvas that has kept nothing, and that equals the
// drawing done with SDL's own calls on the decoded file.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <variant>
#include <vector>

#include "platform/manifest.h"
#include "platform/sdl/sdl_canvas.h"
#include "tests/support/driver_allocations.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using eng::Color;
using eng::HAlign;
using eng::VAlign;

constexpr int view_w = 96, view_h = 64;
constexpr Color backdrop{40, 90, 160};
constexpr Color orange{255, 128, 0};
constexpr Color red{220, 30, 30};
constexpr Color blue{30, 60, 230};

// The fixture's pictures, in the order they join the catalogue.
enum Pic : eng::PictureId { pattern, opaque, solid, blank, big };

Uint32 rgba(int r, int g, int b, int a) {
    return Uint32(r) << 24 | Uint32(g) << 16 | Uint32(b) << 8 | Uint32(a);
}

struct PictureSpec {
    const char* name;
    int frames, width, height;
    double xorig, yorig;
    std::function<Uint32(int frame, int x, int y)> paint;  // RGBA
};

// A frame of the budget's pictures: a texture of four bytes a pixel.
constexpr int big_side = 1024;
constexpr std::size_t big_bytes = std::size_t{4} * big_side * big_side;
// One frame more than the texture budget holds: the first goes when the last comes.
constexpr int big_frames = static_cast<int>(plat::texture_budget / big_bytes) + 1;

std::vector<PictureSpec> picture_specs() {
    return {
        // Every level of opacity from none to full, and colours that differ pixel by pixel,
        // so that scaling, mirroring, tint and alpha each move some pixel.
        {"pattern", 2, 24, 16, 6, 4,
         [](int f, int x, int y) {
             // The second frame is the first mirrored, with another blue.
             const int u = f ? 23 - x : x;
             return rgba(u * 10, 255 - y * 15, f ? 200 : 40, (u * 37 + y * 11) % 256);
         }},
        // Drawn as a plain copy when nothing changes its look; a smooth gradient.
        {"opaque", 1, 16, 16, 8, 8,
         [](int, int x, int y) { return rgba(x * 16, y * 16, 128, 255); }},
        // Drawn as a filled rectangle.
        {"solid", 1, 8, 8, 0, 0, [](int, int, int) { return rgba(200, 180, 60, 255); }},
        // Never drawn at all.
        {"blank", 1, 8, 8, 0, 0, [](int, int, int) { return rgba(255, 0, 0, 0); }},
        {"big", big_frames, big_side, big_side, 0, 0,
         [](int f, int x, int y) {
             return x < 64 && y < 64 ? rgba(x * 4, y * 4, f * 60, 255) : rgba(f * 60, 90, 30, 255);
         }},
    };
}

void write_png(const std::string& file, int w, int h, const std::function<Uint32(int, int)>& at) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
    if (!s) throw std::runtime_error(SDL_GetError());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = at(x, y);
    const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) throw std::runtime_error("cannot write " + file + ": " + IMG_GetError());
}

// The pictures written as the baker would, each when first drawn, and a font from the
// baked assets.
class Fixture {
  public:
    Fixture() {
        assets.root = dir.string();
        for (const PictureSpec& p : specs_)
            assets.add_picture({p.name,
                                p.frames,
                                p.width,
                                p.height,
                                p.xorig,
                                p.yorig,
                                {},
                                std::string(p.name) + "/%d.png"});
        fs::copy_file(fs::path(HIJAA_ASSETS_DIR) / "fonts/NotoSans-Bold.ttf", dir / "font.ttf");
        font = assets.add_font({"font", "font.ttf", 14});
    }
    std::string path(Pic pic, int frame) {
        if (written_.insert(pic).second) {
            fs::create_directories(dir / specs_[pic].name);
            for (int f = 0; f < specs_[pic].frames; ++f) write(pic, f);
        }
        return plat::frame_path(assets, pic, frame);
    }
    // The frame as the fixture made it, or with its colours inverted.
    void write(Pic pic, int frame, bool inverted = false) {
        const PictureSpec& p = specs_[pic];
        write_png(plat::frame_path(assets, pic, frame), p.width, p.height, [&](int x, int y) {
            return p.paint(frame, x, y) ^ (inverted ? 0xFFFFFF00u : 0u);
        });
    }

    const test::TempFolder folder{"pixels"};
    const fs::path dir = folder.path;
    eng::AssetCatalog assets;
    eng::FontId font = 0;

  private:
    const std::vector<PictureSpec> specs_ = picture_specs();
    std::set<Pic> written_;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

struct PictureDraw {
    Pic pic;
    int frame;
    double x, y, xscale, yscale, angle;
    Color tint;
    double alpha;
};
struct TextDraw {
    std::string text;
    double x, y;
    HAlign halign;
    VAlign valign;
    Color color;
    double alpha;
};
using Draw = std::variant<PictureDraw, TextDraw>;

void draw(eng::Canvas& canvas, const Draw& d) {
    if (const auto* p = std::get_if<PictureDraw>(&d)) {
        fixture().path(p->pic, p->frame);  // written before the canvas looks for it
        canvas.picture(p->pic, p->frame, p->x, p->y, p->xscale, p->yscale, p->angle, p->tint,
                       p->alpha);
    } else if (const auto* t = std::get_if<TextDraw>(&d)) {
        canvas.text(fixture().font, t->text, t->x, t->y, t->halign, t->valign, t->color, t->alpha);
    }
}

// The renderers a canvas draws on: the software one on a surface of the room's size, as
// headless captures draw; the same on a surface of a window's size (the room at 3/4, as in
// a 540 x 960 window), as a window draws where GL would be drawn by the CPU; a GPU's.
enum class Renderer { software, software_window, gpu };

void PrintTo(Renderer r, std::ostream* out) {
    const char* names[] = {"Software", "SoftwareWindow", "Gpu"};
    *out << names[static_cast<int>(r)];
}

struct Capture {
    int width = 0;
    std::vector<Uint32> pixels;
};

// Where the canvases of a test draw, one after the other.
class Screen {
  public:
    // One of each a process; null when this machine has no such renderer.
    static Screen* get(Renderer kind) {
        static std::map<Renderer, std::unique_ptr<Screen>> opened;
        auto& s = opened[kind];
        if (!s) s.reset(new Screen(kind));
        return s->renderer ? s.get() : nullptr;
    }
    ~Screen() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface_) SDL_FreeSurface(surface_);
        if (window_) SDL_DestroyWindow(window_);
    }
    Capture capture() const {
        Capture c;
        int h = 0;
        SDL_GetRendererOutputSize(renderer, &c.width, &h);
        c.pixels.resize(static_cast<std::size_t>(c.width) * h);
        SDL_RenderReadPixels(renderer, nullptr, plat::pixel_format, c.pixels.data(), c.width * 4);
        return c;
    }
    void clear() const {
        SDL_SetRenderDrawColor(renderer, backdrop.r, backdrop.g, backdrop.b, 255);
        SDL_RenderClear(renderer);
    }

    SDL_Renderer* renderer = nullptr;
    const bool software;

  private:
    explicit Screen(Renderer kind) : software(kind != Renderer::gpu) {
        if (software) {
            const int scale = kind == Renderer::software_window ? 3 : 4;
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, view_w * scale / 4, view_h * scale / 4, 32,
                                                      plat::pixel_format);
            renderer = SDL_CreateSoftwareRenderer(surface_);
            if (kind == Renderer::software_window) {
                // As a window run sets them; no drawing at the room's own size tells.
                SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
                SDL_RenderSetLogicalSize(renderer, view_w, view_h);
            }
            return;
        }
        driver_.emplace();
        // Whatever driver the run's environment names: only offscreen opens GL here.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window_ = SDL_CreateWindow("pixels", 0, 0, view_w, view_h, SDL_WINDOW_HIDDEN);
        if (window_) renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    }
    std::optional<test::DriverAllocations> driver_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
};

Uint8 alpha_byte(double alpha) {
    return static_cast<Uint8>(std::lround(alpha * 255));
}

// The drawing done with SDL's own calls on the decoded file: the picture's origin lands on
// (x, y), a negative scale mirrors it about its origin. The software renderer smooths only a
// turned picture (smoothing is dear there), a GPU every picture.
void draw_directly(const Screen& screen, const PictureDraw& p) {
    const eng::PictureInfo& info = fixture().assets.picture_info(p.pic);
    SDL_Surface* file = IMG_Load(fixture().path(p.pic, p.frame).c_str());
    ASSERT_NE(file, nullptr) << IMG_GetError();
    SDL_Surface* decoded = SDL_ConvertSurfaceFormat(file, plat::pixel_format, 0);
    SDL_FreeSurface(file);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(screen.renderer, decoded);
    SDL_FreeSurface(decoded);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, p.tint.r, p.tint.g, p.tint.b);
    SDL_SetTextureAlphaMod(texture, alpha_byte(p.alpha));
    const bool upright = p.angle == 0;
    SDL_SetTextureScaleMode(
        texture, screen.software && upright ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const double sx = std::fabs(p.xscale), sy = std::fabs(p.yscale);
    const double ox = (p.xscale < 0 ? info.width - info.xorig : info.xorig) * sx;
    const double oy = (p.yscale < 0 ? info.height - info.yorig : info.yorig) * sy;
    SDL_FRect dst{static_cast<float>(p.x - ox), static_cast<float>(p.y - oy),
                  static_cast<float>(info.width * sx), static_cast<float>(info.height * sy)};
    // Upright, a pixel is the picture's when its centre is, as on a GPU; SDL's software
    // renderer would drop the fraction instead.
    if (screen.software && upright && p.xscale > 0 && p.yscale > 0)
        dst = {std::round(dst.x), std::round(dst.y), std::round(dst.w), std::round(dst.h)};
    const SDL_FPoint centre{static_cast<float>(ox), static_cast<float>(oy)};
    const int flip =
        (p.xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (p.yscale < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(screen.renderer, texture, nullptr, &dst, -p.angle, &centre,
                      static_cast<SDL_RendererFlip>(flip));
    SDL_DestroyTexture(texture);
}

void draw_directly(const Screen& screen, const TextDraw& t) {
    const eng::FontInfo& info = fixture().assets.font_info(fixture().font);
    TTF_Font* font = TTF_OpenFont((fixture().dir / info.file).c_str(), info.size);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, t.text.c_str(), {t.color.r, t.color.g, t.color.b, 255});
    TTF_CloseFont(font);
    ASSERT_NE(rendered, nullptr) << TTF_GetError();
    SDL_Texture* texture = SDL_CreateTextureFromSurface(screen.renderer, rendered);
    const double w = rendered->w, h = rendered->h;
    SDL_FreeSurface(rendered);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, alpha_byte(t.alpha));
    const double shift_x[] = {0, w / 2, w}, shift_y[] = {0, h / 2, h};
    const SDL_FRect dst{static_cast<float>(t.x - shift_x[static_cast<int>(t.halign)]),
                        static_cast<float>(t.y - shift_y[static_cast<int>(t.valign)]),
                        static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(screen.renderer, texture, nullptr, &dst);
    SDL_DestroyTexture(texture);
}

// How two drawings differ: in how many pixels, by how much at most in one channel, and
// where first.
struct Difference {
    int pixels = 0, most = 0, x = -1, y = -1;
    Uint32 a = 0, b = 0;
};

Difference difference(const Capture& one, const Capture& other) {
    Difference d;
    for (std::size_t i = 0; i < one.pixels.size(); ++i) {
        const Uint32 a = one.pixels[i], b = other.pixels[i];
        if (a == b) continue;
        if (d.pixels++ == 0) {
            d.x = static_cast<int>(i) % one.width, d.y = static_cast<int>(i) / one.width;
            d.a = a, d.b = b;
        }
        for (int shift = 0; shift < 32; shift += 8)
            d.most = std::max(d.most, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
    }
    return d;
}

std::ostream& operator<<(std::ostream& out, const Difference& d) {
    return out << d.pixels << " pixels differ, by up to " << d.most << "; the first at (" << d.x
               << ", " << d.y << "): " << std::hex << d.a << " against " << d.b << std::dec;
}

struct Case {
    const char* name;
    std::vector<Draw> before = {};  // drawn twice each, a frame each, so that looks are kept
    Draw drawn;
    bool file_changed = false;  // the drawn frame's file is rewritten once `before` is drawn
    std::optional<double> prefetched = {};  // asked ahead at this scale, made ready between frames
    bool smoothed_small = false;  // kept at the scale it is drawn, smoothed down once, as a card
    bool layered = false;         // drawn into the cached layer, then the layer is drawn
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

PictureDraw pic(Pic p, double x, double y, double scale = 1, Color tint = eng::white,
                double alpha = 1) {
    return {p, 0, x, y, scale, scale, 0, tint, alpha};
}

PictureDraw with(PictureDraw d, const std::function<void(PictureDraw&)>& change) {
    change(d);
    return d;
}

// More looks of one frame than a dictionary page's cards and shadows, each an alpha of its own.
std::vector<Draw> looks(int count) {
    std::vector<Draw> out;
    for (int i = 1; i <= count; ++i) out.push_back(pic(pattern, 40, 30, 2, red, i / 100.0));
    return out;
}

// More texts than a dictionary page draws.
std::vector<Draw> texts(int count) {
    std::vector<Draw> out;
    for (int i = 0; i < count; ++i)
        out.push_back(
            TextDraw{"word " + std::to_string(i), 4, 4, HAlign::left, VAlign::top, red, 1});
    return out;
}

std::vector<Draw> all_big_frames() {
    std::vector<Draw> out;
    for (int f = 0; f < big_frames; ++f)
        out.push_back(with(pic(big, -990, -980), [f](PictureDraw& d) { d.frame = f; }));
    return out;
}

std::vector<Draw> then(std::vector<Draw> first, const std::vector<Draw>& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

const PictureDraw shadow = pic(pattern, 40, 30, 2, eng::black, 0.5);
const PictureDraw tinted = pic(pattern, 40, 30, 2, orange, 0.5);
const PictureDraw turned = with(pic(pattern, 48, 32), [](auto& d) { d.angle = 30; });
const TextDraw word{"Spell", 48, 32, HAlign::center, VAlign::middle, red, 1};

std::vector<Case> cases() {
    return {
        {"Plain", {}, pic(pattern, 40, 30)},
        {"Tinted", {}, pic(pattern, 40, 30, 1, orange)},
        {"HalfAlpha", {}, pic(pattern, 40, 30, 1, eng::white, 0.5)},
        {"BlackShadow", {}, pic(pattern, 41, 31, 1, eng::black, 0.4)},
        {"ScaledUp", {}, pic(pattern, 40, 30, 3)},
        {"ScaledDown", {}, pic(pattern, 40, 30, 0.5)},
        {"Stretched", {}, with(pic(pattern, 40, 30, 1.5), [](auto& d) { d.yscale = 0.75; })},
        {"Mirrored", {}, with(pic(pattern, 40, 30), [](auto& d) { d.xscale = -1; })},
        {"MirroredBothWaysScaledTinted",
         {},
         with(pic(pattern, 40, 30, 1, orange, 0.7),
              [](auto& d) { d.xscale = -2, d.yscale = -1.5; })},
        {"Turned", {}, turned},
        {"TurnedScaledTinted",
         {},
         with(pic(pattern, 48, 32, 1.5, orange, 0.6), [](auto& d) { d.angle = -135; })},
        {"BetweenPixels", {}, pic(pattern, 40.4, 30.6, 1, orange, 0.5)},
        {"SecondFrame", {}, with(tinted, [](auto& d) { d.frame = 1; })},
        // A look kept for one alpha, tint, frame or size serves no other.
        {"LookOfAnotherAlpha", {tinted}, with(tinted, [](auto& d) { d.alpha = 1; })},
        {"LookOfAnotherAlphaBelow", {tinted}, with(tinted, [](auto& d) { d.alpha = 0.2; })},
        {"LookOfAnotherTint", {shadow}, with(shadow, [](auto& d) { d.tint = orange; })},
        {"LookOfAnotherFrame", {tinted}, with(tinted, [](auto& d) { d.frame = 1; })},
        {"LookOfAnotherSize", {tinted}, with(tinted, [](auto& d) { d.xscale = d.yscale = 1.5; })},
        {"LookAgainAfterManyOthers", then({tinted}, looks(60)), tinted},
        // A look made from a frame leaves its texture as the frame's own drawings need it.
        {"PlainAfterALook", {shadow}, pic(pattern, 40, 30)},
        {"TurnedAfterALook", {shadow}, turned},
        {"OpaqueAfterALook", {pic(opaque, 40, 30, 2, eng::black, 0.5)}, pic(opaque, 40, 30)},
        {"OpaqueScaledTinted", {}, pic(opaque, 40, 30, 2, orange, 0.8)},
        {"OpaqueTurned", {}, with(pic(opaque, 40, 30), [](auto& d) { d.angle = 20; })},
        {"OpaqueMirrored", {}, with(pic(opaque, 40, 30), [](auto& d) { d.yscale = -1; })},
        {"SolidScaledTinted", {}, pic(solid, 10, 12, 3, orange, 0.6)},
        {"SolidTurned", {}, with(pic(solid, 40, 30, 2), [](auto& d) { d.angle = 20; })},
        {"Blank", {}, pic(blank, 10, 10, 2, orange, 0.5)},
        {.name = "FrameAgainAfterTheBudgetWasSpent",
         .before = all_big_frames(),
         .drawn = pic(big, -990, -980),
         .file_changed = true},
        {.name = "Prefetched",
         .drawn = with(tinted, [](auto& d) { d.frame = 1; }),
         .prefetched = 2},
        {.name = "PrefetchedSmall",
         .drawn = pic(opaque, 40, 30, 0.6),
         .prefetched = 0.6,
         .smoothed_small = true},
        {.name = "PrefetchedSmallDrawnWhole", .drawn = pic(pattern, 40, 30), .prefetched = 0.5},
        {.name = "LookInALayer", .drawn = shadow, .layered = true},
        {.name = "TurnedInALayer", .drawn = turned, .layered = true},
        {"Text", {}, TextDraw{"Spell", 4, 4, HAlign::left, VAlign::top, eng::white, 1}},
        {"TextCentredHalfAlpha",
         {},
         TextDraw{"Spell", 48, 32, HAlign::center, VAlign::middle, red, 0.5}},
        {"TextRightBottom", {}, TextDraw{"Spell", 90, 60, HAlign::right, VAlign::bottom, blue, 1}},
        {"TextOfAnotherColour",
         {word},
         TextDraw{"Spell", 48, 32, HAlign::center, VAlign::middle, blue, 1}},
        {"TextAgainAfterManyOthers", then({word}, texts(40)), word},
        {.name = "TextInALayer", .drawn = word, .layered = true},
    };
}

// SDL blends a picture's own alpha with a shift for the division by 255, and an alpha or tint
// it is given with the division: a look made once and later blended at its own alpha comes
// within 2 of the one drawing with the alpha given, in a channel (the screen's alpha too).
constexpr int direct_tolerance = 2;

// A copy kept small is smoothed once on the CPU, where SDL samples the whole picture at each
// drawing: on a gradient of 16 levels a pixel they come within half a step.
constexpr int smoothed_small_tolerance = 8;

class CanvasPixels : public ::testing::TestWithParam<std::tuple<Renderer, Case>> {
  protected:
    static void SetUpTestSuite() {
        if (!TTF_WasInit()) TTF_Init();
    }
};

void draw_frame(plat::SdlCanvas& canvas, const Draw& d, bool layered) {
    if (layered && canvas.begin_layer()) {
        canvas.clear(backdrop);
        draw(canvas, d);
        canvas.end_layer();
        canvas.draw_layer();
        return;
    }
    canvas.clear(backdrop);
    draw(canvas, d);
}

// Gives the worker the time to decode a small frame; drawing it is the same either way.
void prefetch(plat::SdlCanvas& canvas, const Draw& d, double scale) {
    const auto& p = std::get<PictureDraw>(d);
    canvas.prefetch(p.pic, p.frame, scale);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    canvas.prepare_ahead();
}

TEST_P(CanvasPixels, DrawingThroughTheCachesEqualsDrawingAfresh) {
    const auto& [kind, c] = GetParam();
    const Screen* screen = Screen::get(kind);
    if (!screen) GTEST_SKIP() << "no such renderer here: " << SDL_GetError();
    plat::SdlCanvas canvas(screen->renderer, fixture().assets, 16);
    for (const Draw& d : c.before)
        for (int again = 0; again < 2; ++again) draw_frame(canvas, d, false);
    // Only a frame read again from its file can show what the file holds now.
    const auto* changed = c.file_changed ? &std::get<PictureDraw>(c.drawn) : nullptr;
    if (changed) fixture().write(changed->pic, changed->frame, true);
    {
        plat::SdlCanvas first(screen->renderer, fixture().assets, 16);
        if (c.smoothed_small)
            first.keep_at_scale(std::get<PictureDraw>(c.drawn).pic, *c.prefetched);
        draw_frame(first, c.drawn, false);
    }
    const Capture fresh = screen->capture();
    // At a window's scale a look is made at the room's size, then scaled to the window:
    // filtered twice, it is not SDL's one drawing.
    if (kind != Renderer::software_window) {
        screen->clear();
        std::visit([&](const auto& d) { draw_directly(*screen, d); }, c.drawn);
        const Difference d = difference(fresh, screen->capture());
        EXPECT_LE(d.most, c.smoothed_small ? smoothed_small_tolerance : direct_tolerance)
            << "drawn afresh and directly: " << d;
    }
    if (c.prefetched) prefetch(canvas, c.drawn, *c.prefetched);
    // The first drawing makes a look in passing, the second keeps it, the third uses it.
    for (int time = 1; time <= 3; ++time) {
        draw_frame(canvas, c.drawn, c.layered);
        const Difference d = difference(screen->capture(), fresh);
        EXPECT_EQ(d.pixels, 0) << "drawing " << time << " through the caches: " << d;
    }
    if (c.layered) {
        canvas.draw_layer();
        const Difference d = difference(screen->capture(), fresh);
        EXPECT_EQ(d.pixels, 0) << "the layer drawn again: " << d;
    }
    if (changed) fixture().write(changed->pic, changed->frame);
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<Renderer, Case>>& info) {
    std::ostringstream out;
    PrintTo(std::get<Renderer>(info.param), &out);
    return out.str() + std::get<Case>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Renderers, CanvasPixels,
                         ::testing::Combine(::testing::Values(Renderer::software,
                                                              Renderer::software_window,
                                                              Renderer::gpu),
                                            ::testing::ValuesIn(cases())),
                         case_name);

}  // namespace
