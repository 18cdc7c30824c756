/*
 * Draws text, shapes and icons with cairo and Pango, and encodes finished surfaces as PNG.
 * load_fonts has to run before any text is drawn or measured, because each thread's Pango context
 * is built over the font set it fills. Text is shrunk to its style's box, laid out, then placed by
 * its ink rather than its logical box, all under one lock. rounded_rect, circle and star only add
 * to the current path, and the caller fills or strokes it; the icons scale their shapes from a
 * size around a centre.
 */
#include "draw.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace bake {

namespace {

constexpr double pi = std::numbers::pi;

// Our private font set, released at exit so leak checkers see only real leaks.
struct font_set {
    // Stays null until load_fonts has added every font, so it doubles as the "fonts are loaded"
    // flag.
    FcConfig* config = nullptr;
    ~font_set() {
        if (config) FcConfigDestroy(config);
    }
} fonts;
std::filesystem::path fonts_dir;

const char* file_name(face f) {
    // There is no default case, so compilers that check enum switches can point out a face left
    // out here. A new face also needs an entry in family and in the list load_fonts goes through.
    switch (f) {
        case face::sans:
            return "NotoSans-Bold.ttf";
        case face::sans_regular:
            return "NotoSans-Regular.ttf";
        case face::naskh:
            return "NotoNaskhArabic-Bold.ttf";
        case face::arabic_sans:
            return "NotoSansArabic-Bold.ttf";
        case face::kufi:
            return "NotoKufiArabic-Bold.ttf";
    }
    return "";
}

// Each family falls back to the other script's face, so mixed lines stay in our fonts.
const char* family(face f) {
    // Pango tries the comma-separated families in order. It reads a trailing Bold as the weight,
    // not as part of the last family's name; new_layout sets the weight again in any case.
    switch (f) {
        case face::sans:
            return "Noto Sans,Noto Sans Arabic Bold";
        case face::sans_regular:
            return "Noto Sans,Noto Sans Arabic";
        case face::naskh:
            return "Noto Naskh Arabic,Noto Sans Bold";
        case face::arabic_sans:
            return "Noto Sans Arabic,Noto Sans Bold";
        case face::kufi:
            return "Noto Kufi Arabic,Noto Sans Bold";
    }
    return "";
}

// Every use of a font, its release included, holds this lock. cairo 1.16 shares its scaled
// fonts and their glyph cache among threads, and a font freed in one thread while another
// evicts that font's glyphs deadlocks both (seen when a worker ended while others drew).
std::mutex text_lock;

// Pango's font maps are per thread; each worker builds its own over our private font set,
// so no system font can sneak into a picture.
PangoContext* thread_context() {
    struct holder {
        PangoFontMap* map = nullptr;
        PangoContext* context = nullptr;
        ~holder() {
            // This runs when the thread ends and takes the lock itself, so a thread must not end
            // while holding text_lock.
            const std::lock_guard hold(text_lock);
            if (context) g_object_unref(context);
            if (map) g_object_unref(map);
        }
    };
    thread_local holder h;
    // Built on a thread's first text call and reused afterwards. The callers already hold
    // text_lock, which is not recursive, so it must not be taken here.
    if (!h.context) {
        if (!fonts.config) throw std::logic_error("load_fonts was not called");
        h.map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(h.map), fonts.config);
        h.context = pango_font_map_create_context(h.map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        // Without hinting, outlines and advances are not snapped to whole pixels, so text keeps
        // its proportions when fitted_px changes its size.
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(h.context, options);
        cairo_font_options_destroy(options);
    }
    return h.context;
}

using layout_ptr = std::unique_ptr<PangoLayout, void (*)(gpointer)>;

// Call with text_lock held, and keep holding it until the returned layout is gone, since freeing
// it can release fonts. In the callers the lock is declared before the layout, so the layout is
// destroyed first.
layout_ptr new_layout(std::string_view text, const text_style& s, double px) {
    layout_ptr owner(pango_layout_new(thread_context()), g_object_unref);
    PangoLayout* layout = owner.get();
    PangoFontDescription* desc = pango_font_description_from_string(family(s.font));
    pango_font_description_set_weight(
        desc, s.font == face::sans_regular ? PANGO_WEIGHT_NORMAL : PANGO_WEIGHT_BOLD);
    // An absolute size is in device units and skips the points-to-pixels conversion: 40 px is
    // passed as 40 * 1024 = 40960.
    pango_font_description_set_absolute_size(desc, px * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    // A missing glyph would bake a box with a hex code into the picture; refuse instead.
    if (pango_layout_get_unknown_glyphs_count(layout) > 0) {
        throw std::runtime_error("our fonts have no glyph for part of \"" + std::string(text) +
                                 "\"");
    }
    return owner;
}

struct ink_rect {
    double x, y, w, h;
};

// The rectangle is relative to the layout's origin, and x and y are often not zero: glyphs may
// start right of the origin, and there is usually empty space above them. Callers subtract both to
// place the ink exactly.
ink_rect ink_of(PangoLayout* layout) {
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    const double k = 1.0 / PANGO_SCALE;
    return {ink.x * k, ink.y * k, ink.width * k, ink.height * k};
}

// The font size that fits the style's box, found by measuring: ink does not scale exactly
// with size, so check again after each shrink.
double fitted_px(std::string_view text, const text_style& s) {
    // The style's px is an upper limit: text is shrunk, never enlarged. A max_width or max_height
    // of 0 sets no limit in that direction.
    double px = s.px;
    for (int round = 0; round < 4; ++round) {
        const layout_ptr l = new_layout(text, s, px);
        ink_rect r = ink_of(l.get());
        double k = 1;
        if (s.max_width > 0 && r.w > s.max_width) k = std::min(k, s.max_width / r.w);
        if (s.max_height > 0 && r.h > s.max_height) k = std::min(k, s.max_height / r.h);
        if (k >= 1) break;
        // The extra 0.5% helps the next measurement land inside the box. With max_width 200, ink
        // 250 wide at 100 px gives k = 0.8 and a new size of 79.6 px. After four rounds the last
        // size is returned without another check.
        px *= k * 0.995;
    }
    return px;
}

}  // namespace

colour mix(colour a, colour b, double t) {
    // Blends all four channels, alpha included: t = 0 gives a, t = 1 gives b. t is not clamped, so
    // values outside 0 to 1 run past the two colours.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

colour with_alpha(colour c, double a) {
    return {c.r, c.g, c.b, a};
}

void set(cairo_t* cr, colour c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius over half the shorter side would make the corner arcs overlap. For a 100 by 40 box,
    // r = 30 becomes 20, which gives fully round ends.
    r = std::min({r, w / 2, h / 2});
    // cairo_arc draws a line from the current point to its start; a new sub-path prevents that, so
    // several shapes can be gathered in one path before a single fill.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * pi);
    cairo_close_path(cr);
}

void vertical_gradient(cairo_t* cr, double y0, double y1, colour top, colour bottom) {
    // y0 and y1 are in the same coordinates as the shape, and the end colours continue beyond
    // them. cairo_set_source takes its own reference to the pattern, so it can be released
    // straight away.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void fill_rect(cairo_t* cr, double x, double y, double w, double h, colour c) {
    cairo_rectangle(cr, x, y, w, h);
    set(cr, c);
    cairo_fill(cr);
}

void button_face(cairo_t* cr, double x, double y, double w, double h, double r, colour face,
                 colour lip, double lip_height) {
    // The lip is painted at full height and the face over it, shorter by lip_height, so the lip
    // shows only along the bottom. With h = 80 and lip_height = 8 the face covers the top 72.
    rounded_rect(cr, x, y, w, h, r);
    set(cr, lip);
    cairo_fill(cr);
    rounded_rect(cr, x, y, w, h - lip_height, r);
    vertical_gradient(cr, y, y + h - lip_height, mix(face, ink::white, 0.12), face);
    cairo_fill(cr);
    // A thin highlight along the top edge reads as a soft, rounded surface.
    rounded_rect(cr, x + r * 0.6, y + 3, w - r * 1.2, std::max(2.0, (h - lip_height) * 0.06), r);
    set(cr, with_alpha(ink::white, 0.14));
    cairo_fill(cr);
}

void round_button(cairo_t* cr, double cx, double cy, double r, colour face, colour lip) {
    // Both circles are a little smaller than r and shifted apart, so together they span exactly 2r
    // in height. For r = 100 each has radius 95; the face covers cy - 100 to cy + 90 and the lip
    // shows below it down to cy + 100.
    const double lip_height = r * 0.1;
    circle(cr, cx, cy + lip_height / 2, r - lip_height / 2);
    set(cr, lip);
    cairo_fill(cr);
    circle(cr, cx, cy - lip_height / 2, r - lip_height / 2);
    vertical_gradient(cr, cy - r, cy + r, mix(face, ink::white, 0.15), face);
    cairo_fill(cr);
}

// Goes through the same fitting as draw_text, so the result is the size that would be drawn after
// shrinking. The outline is not counted.
text_box measure_text(std::string_view text, const text_style& s) {
    const std::lock_guard hold(text_lock);
    const layout_ptr l = new_layout(text, s, fitted_px(text, s));
    ink_rect r = ink_of(l.get());
    return {r.w, r.h};
}

text_box draw_text(cairo_t* cr, std::string_view text, double cx, double cy, const text_style& s) {
    const std::lock_guard hold(text_lock);
    const layout_ptr l = new_layout(text, s, fitted_px(text, s));
    ink_rect r = ink_of(l.get());
    cairo_save(cr);
    // Moves the origin so that the ink's centre lands on (cx, cy). With cx = 100, ink.x = 2 and
    // ink.w = 40 the origin goes to 78, and the ink runs from 80 to 120.
    cairo_move_to(cr, cx - r.x - r.w / 2, cy - r.y - r.h / 2);
    if (s.outline_width > 0) {
        pango_cairo_layout_path(cr, l.get());
        set(cr, s.outline);
        cairo_set_line_width(cr, s.outline_width * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        // Stroking clears the path and with it the current point, so the position has to be set
        // again before the fill is drawn.
        cairo_move_to(cr, cx - r.x - r.w / 2, cy - r.y - r.h / 2);
    }
    set(cr, s.fill);
    pango_cairo_show_layout(cr, l.get());
    cairo_restore(cr);
    return {r.w, r.h};
}

text_box draw_line(cairo_t* cr, std::initializer_list<text_run> runs, double cx, double cy,
                   double gap) {
    const std::lock_guard hold(text_lock);
    struct placed {
        layout_ptr layout;
        ink_rect ink;
        double baseline;
    };
    std::vector<placed> parts;
    // Starting at -gap cancels the one gap too many that the loop adds: runs 30 and 50 wide with
    // gap 10 give -10 + 40 + 60 = 90. top and bottom start at far extremes so that the first run
    // replaces both.
    double width = -gap, top = 1e9, bottom = -1e9;
    for (const text_run& r : runs) {
        layout_ptr l = new_layout(r.text, r.style, fitted_px(r.text, r.style));
        const ink_rect ink = ink_of(l.get());
        // Pango measures the baseline down from the layout's top. Subtracting it turns ink
        // positions into offsets from the baseline, negative above it, so runs of different fonts
        // and sizes can be compared.
        const double baseline = pango_layout_get_baseline(l.get()) / double(PANGO_SCALE);
        parts.push_back({std::move(l), ink, baseline});
        width += ink.w + gap;
        top = std::min(top, ink.y - baseline);
        bottom = std::max(bottom, ink.y + ink.h - baseline);
    }
    // Centres the combined ink, not the baseline, on cy. With top = -30 and bottom = 10 around cy
    // = 100 the baseline goes to 110, and the ink covers 80 to 120.
    const double baseline_y = cy - (top + bottom) / 2;
    double x = cx - width / 2;
    // Walks the runs in step with parts, which holds one entry per run in the same order.
    auto run = runs.begin();
    for (const placed& p : parts) {
        cairo_move_to(cr, x - p.ink.x, baseline_y - p.baseline);
        set(cr, run->style.fill);
        pango_cairo_show_layout(cr, p.layout.get());
        x += p.ink.w + gap;
        ++run;
    }
    return {width, bottom - top};
}

void icon_play(cairo_t* cr, double cx, double cy, double size, colour c) {
    // The triangle reaches 40% of its width left of cx and 60% right, which brings its centre of
    // mass nearer to cx than centring its box would. At size 100 it runs from cx - 27.2 to cx +
    // 40.8.
    const double h = size * 0.8, w = h * 0.85;
    cairo_save(cr);
    cairo_move_to(cr, cx - w * 0.4, cy - h / 2);
    cairo_line_to(cr, cx + w * 0.6, cy);
    cairo_line_to(cr, cx - w * 0.4, cy + h / 2);
    cairo_close_path(cr);
    set(cr, c);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, size * 0.14);
    // The path is kept after the fill so that the same outline can be stroked. The round-joined
    // stroke softens the corners and widens the shape by half the line width on each side.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void icon_book(cairo_t* cr, double cx, double cy, double size, colour c, colour pages) {
    const double w = size * 0.46, h = size * 0.62, top = cy - h / 2;
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // side mirrors every x offset around the spine, so both halves come from one description. At
    // size 100 a cover half is 46 wide, while its page runs from 3 to about 39.6 from the spine.
    for (int side : {-1, 1}) {
        // Cover, then the page block a little inside it.
        cairo_move_to(cr, cx, top + h * 0.08);
        cairo_curve_to(cr, cx + side * w * 0.4, top - h * 0.04, cx + side * w * 0.8, top,
                       cx + side * w, top + h * 0.02);
        cairo_line_to(cr, cx + side * w, top + h);
        cairo_curve_to(cr, cx + side * w * 0.8, top + h * 0.97, cx + side * w * 0.4, top + h * 0.94,
                       cx, top + h * 1.04);
        cairo_close_path(cr);
        set(cr, c);
        cairo_fill(cr);
        cairo_move_to(cr, cx + side * size * 0.03, top + h * 0.06);
        cairo_curve_to(cr, cx + side * w * 0.4, top - h * 0.02, cx + side * w * 0.7, top + h * 0.0,
                       cx + side * w * 0.86, top + h * 0.04);
        cairo_line_to(cr, cx + side * w * 0.86, top + h * 0.9);
        cairo_curve_to(cr, cx + side * w * 0.7, top + h * 0.87, cx + side * w * 0.4, top + h * 0.86,
                       cx + side * size * 0.03, top + h * 0.94);
        cairo_close_path(cr);
        set(cr, pages);
        cairo_fill(cr);
        // Lines of text on the page.
        set(cr, with_alpha(c, 0.55));
        cairo_set_line_width(cr, size * 0.035);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 3; ++i) {
            // The three lines start at 0.30, 0.48 and 0.66 of the book's height, and each rises
            // slightly towards the outer edge.
            const double y = top + h * (0.3 + i * 0.18);
            cairo_move_to(cr, cx + side * w * 0.2, y);
            cairo_line_to(cr, cx + side * w * 0.68, y - h * 0.01);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

void icon_trophy(cairo_t* cr, double cx, double cy, double size, colour c, colour shine) {
    const double s = size;
    cairo_save(cr);
    set(cr, c);
    // Handles.
    cairo_set_line_width(cr, s * 0.07);
    // The handles are whole rings, drawn first so that the cup then covers their inner parts.
    for (int side : {-1, 1}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + side * s * 0.27, cy - s * 0.2, s * 0.13, 0, 2 * pi);
        cairo_stroke(cr);
    }
    // Cup.
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.38);
    cairo_line_to(cr, cx + s * 0.3, cy - s * 0.38);
    cairo_curve_to(cr, cx + s * 0.3, cy - s * 0.02, cx + s * 0.16, cy + s * 0.1, cx, cy + s * 0.1);
    cairo_curve_to(cr, cx - s * 0.16, cy + s * 0.1, cx - s * 0.3, cy - s * 0.02, cx - s * 0.3,
                   cy - s * 0.38);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Stem and base.
    cairo_rectangle(cr, cx - s * 0.05, cy + s * 0.08, s * 0.1, s * 0.16);
    // The stem and the two base plates overlap by 0.02 of the size where they meet, so no seam
    // shows between the separate fills. The stem also starts 0.02 above the bottom of the cup.
    cairo_fill(cr);
    rounded_rect(cr, cx - s * 0.2, cy + s * 0.22, s * 0.4, s * 0.1, s * 0.03);
    cairo_fill(cr);
    rounded_rect(cr, cx - s * 0.26, cy + s * 0.3, s * 0.52, s * 0.1, s * 0.03);
    cairo_fill(cr);
    // A glint on the cup.
    set(cr, shine);
    cairo_move_to(cr, cx - s * 0.18, cy - s * 0.32);
    cairo_curve_to(cr, cx - s * 0.18, cy - s * 0.12, cx - s * 0.12, cy - s * 0.04, cx - s * 0.05,
                   cy);
    cairo_set_line_width(cr, s * 0.05);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void icon_grid(cairo_t* cr, double cx, double cy, double size, colour c) {
    // Two cells and the gap take 0.98 of the size. At size 100 the columns run from -49 to -7 and
    // from 7 to 49 around cx, and the rows do the same around cy.
    const double cell = size * 0.42, gap = size * 0.14;
    set(cr, c);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col)
            rounded_rect(cr, cx - cell - gap / 2 + col * (cell + gap),
                         cy - cell - gap / 2 + row * (cell + gap), cell, cell, cell * 0.28);
    cairo_fill(cr);
}

void icon_check(cairo_t* cr, double cx, double cy, double size, colour c, double width) {
    cairo_save(cr);
    // The points scale with size but the line width is the caller's own value, and the round ends
    // reach half of it past these points.
    cairo_move_to(cr, cx - size * 0.38, cy + size * 0.02);
    cairo_line_to(cr, cx - size * 0.1, cy + size * 0.3);
    cairo_line_to(cr, cx + size * 0.4, cy - size * 0.3);
    set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void icon_cross(cairo_t* cr, double cx, double cy, double size, colour c, double width) {
    cairo_save(cr);
    // Both strokes share one path and are painted by a single cairo_stroke, so a translucent
    // colour does not get darker where they cross.
    const double d = size * 0.34;
    cairo_move_to(cr, cx - d, cy - d);
    cairo_line_to(cr, cx + d, cy + d);
    cairo_move_to(cr, cx + d, cy - d);
    cairo_line_to(cr, cx - d, cy + d);
    set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void icon_return(cairo_t* cr, double cx, double cy, double size, colour c) {
    // A U-turn whose head points right: "back" for a right-to-left reader.
    const double s = size, w = s * 0.11;
    // At size 100 the two arms lie 16 above and 28 below cy, which gives the bend a radius of 22
    // centred 6 below cy.
    const double top = cy - s * 0.16, bottom = cy + s * 0.28;
    const double mid = (top + bottom) / 2, bend_x = cx - s * 0.08;
    cairo_save(cr);
    set(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, cx + s * 0.3, bottom);
    cairo_line_to(cr, bend_x, bottom);
    // cairo's y axis points down, so growing angles turn clockwise on screen: the arc goes from
    // the bottom arm round the left side to the top arm.
    cairo_arc(cr, bend_x, mid, (bottom - top) / 2, pi / 2, 3 * pi / 2);
    cairo_line_to(cr, cx + s * 0.16, top);
    cairo_stroke(cr);
    // Arrow head.
    const double hx = cx + s * 0.38, hs = s * 0.2;
    // The back of the head is at 0.18 of the size, while the shaft's round cap reaches about
    // 0.215, so the two join without a gap.
    cairo_move_to(cr, hx, top);
    cairo_line_to(cr, hx - hs, top - hs * 0.95);
    cairo_line_to(cr, hx - hs, top + hs * 0.95);
    cairo_close_path(cr);
    cairo_set_line_width(cr, w * 0.5);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void icon_chevron(cairo_t* cr, double cx, double cy, double size, bool right, colour c,
                  double width) {
    // d flips the x offsets and leaves y alone. At size 100 the tip lies 18 from cx on the chosen
    // side, and the ends lie 18 on the other side, 36 above and below cy.
    const double d = right ? 1 : -1;
    cairo_save(cr);
    cairo_move_to(cr, cx - d * size * 0.18, cy - size * 0.36);
    cairo_line_to(cr, cx + d * size * 0.18, cy);
    cairo_line_to(cr, cx - d * size * 0.18, cy + size * 0.36);
    set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void icon_arrow(cairo_t* cr, double cx, double cy, double size, colour c) {
    const double s = size;
    cairo_save(cr);
    set(cr, c);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, s * 0.16);
    // The shaft runs on to 0.2 of the size, well inside the head that starts at 0.06, so its round
    // end is hidden.
    cairo_move_to(cr, cx - s * 0.38, cy);
    cairo_line_to(cr, cx + s * 0.2, cy);
    cairo_stroke(cr);
    cairo_move_to(cr, cx + s * 0.42, cy);
    cairo_line_to(cr, cx + s * 0.06, cy - s * 0.34);
    cairo_line_to(cr, cx + s * 0.06, cy + s * 0.34);
    cairo_close_path(cr);
    cairo_set_line_width(cr, s * 0.1);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void icon_bulb(cairo_t* cr, double cx, double cy, double size, colour glass, colour base,
               double glow) {
    // The glass is centred above cy and the base hangs below, so the icon is taller than size: at
    // size 100 it reaches from 42 above cy to 60 below, and the halo goes up to 64.5 above.
    const double s = size, gy = cy - s * 0.12, gr = s * 0.3;
    cairo_save(cr);
    if (glow > 0) {
        cairo_pattern_t* halo = cairo_pattern_create_radial(cx, gy, gr * 0.6, cx, gy, gr * 1.75);
        // glow sets the strength at the inner edge, and the outer stop is fully transparent. The
        // gradient ends at the same radius as the circle filled with it, so the halo has no
        // visible rim.
        cairo_pattern_add_color_stop_rgba(halo, 0, 1, 0.92, 0.55, 0.75 * glow);
        cairo_pattern_add_color_stop_rgba(halo, 1, 1, 0.85, 0.3, 0);
        cairo_set_source(cr, halo);
        circle(cr, cx, gy, gr * 1.75);
        cairo_fill(cr);
        cairo_pattern_destroy(halo);
    }
    // Glass: a round top narrowing into the neck.
    cairo_new_sub_path(cr);
    // The end angle is smaller than the start, so cairo adds a full turn to it: the arc runs
    // clockwise from the lower left over the top to the lower right, 252 degrees, and leaves the
    // bottom open for the neck.
    cairo_arc(cr, cx, gy, gr, pi * 0.8, pi * 0.2);
    cairo_curve_to(cr, cx + gr * 0.62, gy + gr * 0.85, cx + gr * 0.5, gy + gr * 1.05, cx + gr * 0.5,
                   gy + gr * 1.3);
    cairo_line_to(cr, cx - gr * 0.5, gy + gr * 1.3);
    // Mirrors the right side of the neck and ends on the arc's starting point, worked out from the
    // same angle of 0.8 pi; the two have to change together.
    cairo_curve_to(cr, cx - gr * 0.5, gy + gr * 1.05, cx - gr * 0.62, gy + gr * 0.85,
                   cx + gr * std::cos(pi * 0.8), gy + gr * std::sin(pi * 0.8));
    cairo_close_path(cr);
    set(cr, mix(glass, hex(0xfff1a8), glow));
    cairo_fill(cr);
    // Filament.
    cairo_move_to(cr, cx - gr * 0.32, gy + gr * 1.2);
    cairo_line_to(cr, cx - gr * 0.22, gy + gr * 0.2);
    cairo_curve_to(cr, cx - gr * 0.1, gy - gr * 0.15, cx + gr * 0.1, gy - gr * 0.15, cx + gr * 0.22,
                   gy + gr * 0.2);
    cairo_line_to(cr, cx + gr * 0.32, gy + gr * 1.2);
    set(cr, with_alpha(mix(base, hex(0xff8a00), glow), 0.75));
    cairo_set_line_width(cr, s * 0.035);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Shine.
    cairo_new_sub_path(cr);
    // With y pointing down, pi is left and 1.5 pi is up, so this short arc lies inside the upper
    // left of the glass.
    cairo_arc(cr, cx, gy, gr * 0.7, pi * 1.15, pi * 1.45);
    set(cr, with_alpha(ink::white, 0.7));
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
    // Screw base.
    set(cr, base);
    // The rings start at 1.36, 1.64 and 1.92 glass radii below its centre and are 0.22 high, which
    // leaves a thin gap of 0.06 between them.
    for (int i = 0; i < 3; ++i)
        rounded_rect(cr, cx - gr * 0.56, gy + gr * (1.36 + i * 0.28), gr * 1.12, gr * 0.22,
                     gr * 0.1);
    cairo_fill(cr);
    rounded_rect(cr, cx - gr * 0.28, gy + gr * 2.2, gr * 0.56, gr * 0.2, gr * 0.1);
    cairo_fill(cr);
    cairo_restore(cr);
}

void icon_speaker(cairo_t* cr, double cx, double cy, double size, colour c) {
    const double s = size;
    cairo_save(cr);
    // Traces the narrow back box and the cone flaring from it as one outline. Apart from the
    // stroke's width the shape ends at 0.05 of the size right of cx, so most of the right half
    // stays empty.
    cairo_move_to(cr, cx - s * 0.5, cy - s * 0.17);
    cairo_line_to(cr, cx - s * 0.25, cy - s * 0.17);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.42);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.42);
    cairo_line_to(cr, cx - s * 0.25, cy + s * 0.17);
    cairo_line_to(cr, cx - s * 0.5, cy + s * 0.17);
    cairo_close_path(cr);
    set(cr, c);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, s * 0.08);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    // Outer and inner corners alternate, starting with an outer one straight up when turn is 0.
    // For 5 points that is 10 corners 36 degrees apart; turn is in radians, and positive values
    // rotate clockwise.
    for (int i = 0; i < points * 2; ++i) {
        const double a = turn - pi / 2 + i * pi / points;
        const double r = i % 2 ? inner : outer;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void load_fonts(const std::filesystem::path& font_dir) {
    // A later call does nothing, even with another folder. No lock is taken here, so fonts have to
    // be loaded before threads start drawing.
    if (fonts.config) return;
    // Has to be set before the loop below, because font_file builds its paths from it.
    fonts_dir = font_dir;
    FcConfig* config = FcConfigCreate();
    std::vector<std::filesystem::path> paths;
    for (face f : {face::sans, face::sans_regular, face::naskh, face::arabic_sans, face::kufi})
        paths.push_back(font_file(f));
    paths.push_back(font_dir / "NotoSansArabic-Regular.ttf");  // regular Latin's Arabic fallback
    for (const std::filesystem::path& path : paths) {
        if (!std::filesystem::exists(path) ||
            !FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str()))) {
            // fonts.config is still null at this point, so text calls keep refusing to run and
            // load_fonts can be tried again.
            FcConfigDestroy(config);
            throw std::runtime_error("missing font " + path.string());
        }
    }
    // Ownership passes to the global font set only once every file has been added.
    fonts.config = config;
}

std::filesystem::path font_file(face f) {
    // Before load_fonts the folder is empty and this is a bare file name.
    return fonts_dir / file_name(f);
}

std::string png_bytes(cairo_surface_t* surface) {
    // Written with libpng rather than cairo's writer: cairo drops the alpha channel from
    // opaque pictures and compresses less; every frame here is straight-alpha RGBA.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface),
              h = cairo_image_surface_get_height(surface);
    // cairo may pad its rows, so they are stepped through by stride, whereas the RGBA copy is
    // packed at w * 4 bytes a row.
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t p;
            // Each pixel is read as one native 32-bit ARGB value, so the shifts find alpha at the
            // top on either byte order. The surface has to be in cairo's ARGB32 format.
            std::memcpy(&p, data + y * stride + x * 4, 4);
            const unsigned a = p >> 24;
            unsigned char* o = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            for (int c = 0; c < 3; ++c) {
                const unsigned v = (p >> (16 - 8 * c)) & 255;
                // cairo stores colours multiplied by alpha and PNG wants them plain, so this
                // divides with rounding: v = 64 at a = 128 gives (16320 + 64) / 128 = 128. Fully
                // transparent pixels become 0, which also avoids dividing by zero.
                o[c] = static_cast<unsigned char>(a ? (v * 255 + a / 2) / a : 0);
            }
            o[3] = static_cast<unsigned char>(a);
        }
    // libpng takes an array of row pointers. They point into rgba, which must not be resized until
    // the image is written.
    std::vector<png_bytep> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        rows[static_cast<std::size_t>(y)] = &rgba[static_cast<std::size_t>(y) * w * 4];

    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, which then returns non-zero, so later
    // failures and failed creation share one exit. If png is null, info is null too and the jump
    // buffer is not touched.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot encode a PNG");
    }
    auto write = [](png_structp p, png_bytep bytes, png_size_t length) {
        static_cast<std::string*>(png_get_io_ptr(p))
            ->append(reinterpret_cast<const char*>(bytes), length);
    };
    // Hands out to the write callback as its target. The flush callback is empty because the bytes
    // go straight to memory.
    png_set_write_fn(png, &out, write, [](png_structp) {});
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The highest zlib level: slower to write, with smaller files as the aim.
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace bake
