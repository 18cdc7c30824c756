// The drawing kit every picture is made with: the palette, shapes, icons and shaped text.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "random.h"

namespace bake {

struct colour {
    double r = 0, g = 0, b = 0, a = 1;
};

constexpr colour hex(std::uint32_t rgb, double a = 1) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a};
}
colour mix(colour a, colour b, double t);
colour with_alpha(colour c, double a);

// One palette for the whole game.
namespace ink {
inline constexpr colour night_top = hex(0x1b3a4b);
inline constexpr colour night_bottom = hex(0x0f2430);
inline constexpr colour night_mid = hex(0x15303e);
inline constexpr colour cream = hex(0xfff6e5);
inline constexpr colour cream_edge = hex(0xd9c6a3);
inline constexpr colour cream_lip = hex(0xe6d5b5);
inline constexpr colour dark = hex(0x23313b);
inline constexpr colour gold = hex(0xf5b700);
inline constexpr colour gold_deep = hex(0xe09a00);
inline constexpr colour gold_edge = hex(0xb97800);
inline constexpr colour brown = hex(0x4a2c00);
inline constexpr colour coral = hex(0xff6b57);
inline constexpr colour coral_deep = hex(0xd9483a);
inline constexpr colour green = hex(0x2ec27e);
inline constexpr colour green_deep = hex(0x1f9a60);
inline constexpr colour sky = hex(0x4aa3df);
inline constexpr colour sky_deep = hex(0x2f7fb8);
inline constexpr colour orange = hex(0xff9f1c);
inline constexpr colour white = hex(0xffffff);
inline constexpr colour grey = hex(0x9aa5ad);
inline constexpr colour grey_deep = hex(0x6e7a83);
}  // namespace ink

// Owners for cairo objects, so a throw while drawing frees them.
struct owned_surface {
    cairo_surface_t* p;
    explicit owned_surface(cairo_surface_t* s) : p(s) {}
    ~owned_surface() { cairo_surface_destroy(p); }
    owned_surface(const owned_surface&) = delete;
    owned_surface& operator=(const owned_surface&) = delete;
    operator cairo_surface_t*() const { return p; }
};
struct owned_context {
    cairo_t* p;
    explicit owned_context(cairo_surface_t* target) : p(cairo_create(target)) {}
    ~owned_context() { cairo_destroy(p); }
    owned_context(const owned_context&) = delete;
    owned_context& operator=(const owned_context&) = delete;
    operator cairo_t*() const { return p; }
};

void set(cairo_t* cr, colour c);
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
// Sets a vertical linear gradient from top to bottom as the source.
void vertical_gradient(cairo_t* cr, double y0, double y1, colour top, colour bottom);
void fill_rect(cairo_t* cr, double x, double y, double w, double h, colour c);

// A raised, rounded button face: a darker lip under a lighter face, all inside the box.
void button_face(cairo_t* cr, double x, double y, double w, double h, double r, colour face,
                 colour lip, double lip_height);
// A round button of the same build.
void round_button(cairo_t* cr, double cx, double cy, double r, colour face, colour lip);

enum class face { sans, sans_regular, naskh, arabic_sans, kufi };

struct text_box {
    double width = 0, height = 0;  // ink size in pixels, after any shrinking
};

struct text_style {
    face font = face::sans;
    double px = 32;  // font size in pixels
    colour fill = ink::dark;
    double max_width = 0;  // shrink to fit when non-zero
    double max_height = 0;
    colour outline{0, 0, 0, 0};
    double outline_width = 0;
};

// Draws one line of text with its ink box centred on (cx, cy). Arabic is shaped, joined
// and laid out right to left by pango.
text_box draw_text(cairo_t* cr, std::string_view text, double cx, double cy, const text_style& s);
text_box measure_text(std::string_view text, const text_style& s);

// Pieces of one line in different fonts (say Arabic, a dot, English), placed left to right
// on a shared baseline, the whole line's ink centred on (cx, cy).
struct text_run {
    std::string_view text;
    text_style style;
};
text_box draw_line(cairo_t* cr, std::initializer_list<text_run> runs, double cx, double cy,
                   double gap);

// Icons, drawn centred on (cx, cy) within a square of the given size.
void icon_play(cairo_t* cr, double cx, double cy, double size, colour c);
void icon_book(cairo_t* cr, double cx, double cy, double size, colour c, colour pages);
void icon_trophy(cairo_t* cr, double cx, double cy, double size, colour c, colour shine);
void icon_grid(cairo_t* cr, double cx, double cy, double size, colour c);
void icon_check(cairo_t* cr, double cx, double cy, double size, colour c, double width);
void icon_cross(cairo_t* cr, double cx, double cy, double size, colour c, double width);
void icon_return(cairo_t* cr, double cx, double cy, double size, colour c);
void icon_chevron(cairo_t* cr, double cx, double cy, double size, bool right, colour c,
                  double width);
void icon_arrow(cairo_t* cr, double cx, double cy, double size, colour c);
// A light bulb; glow 0..1 lights the glass.
void icon_bulb(cairo_t* cr, double cx, double cy, double size, colour glass, colour base,
               double glow);
void icon_speaker(cairo_t* cr, double cx, double cy, double size, colour c);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn);

// Registers the Noto fonts the baker draws with; call once before any text.
void load_fonts(const std::filesystem::path& font_dir);
std::filesystem::path font_file(face f);

// PNG bytes of an image surface.
std::string png_bytes(cairo_surface_t* surface);

}  // namespace bake
