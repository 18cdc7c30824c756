/*
 * Draws a game's backgrounds, buttons, tiles and animation frames with cairo and encodes them as
 * PNG. picture_recipes pairs each name, frame count, size and origin with a drawing callback, and
 * render_frame runs one callback for one frame on a fresh surface. Many drawing functions use
 * fixed pixel coordinates that fit the size given in that list, so a size and its drawing code
 * have to change together. Within a frame the functions share only the cairo context, where path,
 * source, line width, caps and dashes persist from one call to the next, so drawing order matters.
 * Scattered decoration comes from constant seeds.
 */
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>

#include "draw.h"

namespace bake {

namespace {

constexpr double pi = std::numbers::pi;

// Puts the origin in the middle by integer division, so a 290x128 picture gets 145, 64 and an odd
// size would round down. The rectangle spans the whole picture. The values are matched to the
// recipe's members by position, so their order here must follow its declaration.
picture_recipe centred(std::string name, int frames, int w, int h, std::string version,
                       std::function<void(cairo_t*, int)> draw) {
    return {std::move(name),    frames,         w, h, w / 2, h / 2, {0, 0, w, h},
            std::move(version), std::move(draw)};
}

// Same as centred but with the origin at 0, 0, used for full-screen backgrounds, panels and the
// tile strips.
picture_recipe top_left(std::string name, int frames, int w, int h, std::string version,
                        std::function<void(cairo_t*, int)> draw) {
    return {std::move(name), frames, w, h, 0, 0, {0, 0, w, h}, std::move(version), std::move(draw)};
}

// A new cairo image surface starts out transparent, so a recipe with this callback yields an empty
// picture that still has a size and an origin.
void nothing(cairo_t*, int) {}

// Draws what f draws at the given opacity.
template <class F>
void with_opacity(cairo_t* cr, double alpha, F&& f) {
    // Redirects the drawing into a temporary group, so overlapping shapes fade as one picture.
    // Fading each shape by itself would let the lower ones show through the upper ones.
    cairo_push_group(cr);
    f();
    // Popping also restores the graphics state saved by the push, so line widths or transforms set
    // inside f do not leak out.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// Arabic above English, each centred on cx.
void bilingual(cairo_t* cr, double cx, double arabic_y, double english_y, const char* arabic,
               const char* english, double arabic_px, double english_px, colour c,
               double max_width) {
    draw_text(cr, arabic, cx, arabic_y,
              {.font = face::naskh, .px = arabic_px, .fill = c, .max_width = max_width});
    draw_text(cr, english, cx, english_y,
              {.font = face::sans, .px = english_px, .fill = c, .max_width = max_width});
}

// Faint letters of both alphabets scattered over a background, on a jittered grid so they
// never clump.
void letter_pattern(cairo_t* cr, int w, int h, std::uint64_t seed, colour c) {
    static const char* const latin = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // These letters take more than one byte each in UTF-8, so they are stored as strings, while
    // the Latin ones can be picked as single characters.
    static const char* const arabic[] = {"ا", "ب", "ت", "ج", "ح", "د", "ر", "س", "ص", "ع",
                                         "ف", "ق", "ك", "ل", "م", "ن", "ه", "و", "ي"};
    seeded_random random(seed);
    const double step = 150;
    // Rows and columns start at 45 and may pass the far edge by less than 75. For 720x1280 that
    // gives x = 45 to 645 and y = 45 to 1245, so 5 by 9 letters. A jitter of up to 40 each way
    // keeps neighbouring centres in a row at least 70 apart horizontally.
    for (double y = step * 0.3; y < h + step / 2; y += step) {
        for (double x = step * 0.3; x < w + step / 2; x += step) {
            // The random calls run in a fixed order because each declarator is evaluated before
            // the next. Adding, removing or reordering a call shifts the values that follow and
            // changes the whole pattern for a given seed.
            const double px = x + random.uniform(-40, 40), py = y + random.uniform(-40, 40);
            const double size = random.uniform(46, 82), turn = random.uniform(-0.45, 0.45);
            std::string glyph;
            face f = face::sans;
            if (random.next() % 2) {
                glyph = std::string(1, latin[random.next() % 26]);
            } else {
                glyph = arabic[random.next() % std::size(arabic)];
                f = face::naskh;
            }
            // The save and restore undo the move and turn, otherwise each letter would be placed
            // relative to the one before it.
            cairo_save(cr);
            cairo_translate(cr, px, py);
            cairo_rotate(cr, turn);
            draw_text(cr, glyph, 0, 0, {.font = f, .px = size, .fill = c});
            cairo_restore(cr);
        }
    }
}

void night_background(cairo_t* cr, int w, int h, std::uint64_t seed) {
    // vertical_gradient leaves its gradient as the current source, which the paint then spreads
    // over the whole picture. Being painted first, it forms the base for the glow and the letters.
    vertical_gradient(cr, 0, h, ink::night_top, ink::night_bottom);
    cairo_paint(cr);
    // A soft light from the top keeps the screen from feeling flat.
    cairo_pattern_t* glow =
        cairo_pattern_create_radial(w / 2.0, h * 0.18, 0, w / 2.0, h * 0.18, w * 0.9);
    // Both stops have the same colour and only the alpha falls, from 0.16 to 0, so the light ends
    // without a visible rim. For a width of 720 it is centred at y = 230.4 for a height of 1280
    // and reaches 648 pixels out.
    cairo_pattern_add_color_stop_rgba(glow, 0, 0.35, 0.65, 0.75, 0.16);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.35, 0.65, 0.75, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    // cairo_set_source took its own reference, so this only gives up ours. The other gradients
    // here follow the same pattern, and leaving out the destroy would leak one per call.
    cairo_pattern_destroy(glow);
    letter_pattern(cr, w, h, seed, with_alpha(ink::white, 0.035));
}

// ----- tiles, keys and the logo -----

void letter_tile(cairo_t* cr, double x, double y, double w, double h, double r, bool gold,
                 const std::string& letter, double px) {
    // The gold tile is built from two layers: the edge colour over the full height, then a face 7%
    // shorter, so the edge stays visible as a lip at the bottom. The cream tile gets the same 7%
    // lip through button_face.
    if (gold) {
        rounded_rect(cr, x, y, w, h, r);
        set(cr, ink::gold_edge);
        cairo_fill(cr);
        rounded_rect(cr, x, y, w, h - h * 0.07, r);
        // The gradient runs over the full height although the face stops earlier, so the face ends
        // slightly before the deepest gold.
        vertical_gradient(cr, y, y + h, ink::gold, ink::gold_deep);
        cairo_fill(cr);
    } else {
        button_face(cr, x, y, w, h, r, ink::cream, ink::cream_edge, h * 0.07);
    }
    // An empty letter leaves the tile blank for the caller to decorate. The letter is centred on
    // the face without the lip: with y = 1 and h = 54 it lands at 1 + 25.11 = 26.11, not at 28.
    if (!letter.empty())
        draw_text(cr, letter, x + w / 2, y + (h - h * 0.07) / 2,
                  {.font = face::sans, .px = px, .fill = gold ? ink::brown : ink::dark});
}

// Draws an eye of nominal radius r around cx, cy. The open form stacks white, outline, pupil and
// glint, so their order matters; the closed form is a single thick stroke.
void eye(cairo_t* cr, double cx, double cy, double r, bool open) {
    if (open) {
        // The path is built under a vertical stretch of 1.25, but the stretch is undone before
        // stroking. The path survives the restore, and the outline keeps an even width instead of
        // thickening at the top and bottom.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1, 1.25);
        circle(cr, 0, 0, r);
        cairo_restore(cr);
        set(cr, ink::white);
        cairo_fill_preserve(cr);
        set(cr, ink::dark);
        cairo_set_line_width(cr, r * 0.22);
        cairo_stroke(cr);
        // The pupil sits a little right of and below the centre. The offset does not depend on
        // which eye is drawn, so a pair of eyes looks the same way.
        circle(cr, cx + r * 0.15, cy + r * 0.2, r * 0.55);
        set(cr, ink::dark);
        cairo_fill(cr);
        circle(cr, cx + r * 0.32, cy - r * 0.05, r * 0.2);
        set(cr, ink::white);
        cairo_fill(cr);
    } else {
        // A happy closed eye: a little upturned arc.
        cairo_new_sub_path(cr);
        // The end angle is larger than the start, so cairo_arc_negative takes a full turn off it
        // and runs from -0.15 down to -pi + 0.15. That passes through -pi/2, the top when y points
        // down, so the stroke is an arch. cairo_arc with the same angles would draw the lower part
        // instead.
        cairo_arc_negative(cr, cx, cy + r * 0.5, r * 0.9, -0.15, pi + 0.15);
        set(cr, ink::dark);
        cairo_set_line_width(cr, r * 0.38);
        // The round cap stays set on the context after this function returns; draw_logo contains
        // it with its save and restore around each tile.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// The logo on a 600x300 design: "Hijaa" as tiles, the last one a cheerful gold mascot, and
// هجاء below.
void draw_logo(cairo_t* cr, double w, double h, bool wink) {
    // The smaller ratio makes the design fit both ways, and the translate below centres what is
    // left over. For 520x240 the ratios are 0.867 and 0.8, so k = 0.8 gives a 480x240 logo with 20
    // pixels free on each side.
    const double k = std::min(w / 600, h / 300);
    cairo_save(cr);
    cairo_translate(cr, (w - 600 * k) / 2, (h - 300 * k) / 2);
    cairo_scale(cr, k, k);
    const char* letters[] = {"H", "I", "J", "A", "A"};
    // Five tiles and four gaps take 460 + 56 = 516 of the 600 units, which leaves left = 42.
    const double tile_w = 92, tile_h = 104, gap = 14, left = (600 - 5 * tile_w - 4 * gap) / 2;
    for (int i = 0; i < 5; ++i) {
        const double x = left + i * (tile_w + gap);
        const double lift = (i % 2) ? 6 : 0;  // a gentle up-and-down rhythm
        const bool mascot = i == 4;
        cairo_save(cr);
        // Moves the origin to the middle of the tile, so the mascot turns about its own centre and
        // the coordinates up to the restore are relative to that point.
        cairo_translate(cr, x + tile_w / 2, 16 + lift + tile_h / 2);
        if (mascot) cairo_rotate(cr, 0.12);
        // A dark plate 4 units larger on each side shows as an outline. Its corner radius is 22 =
        // 18 + 4, which keeps the outline equally wide around the corners.
        rounded_rect(cr, -tile_w / 2 - 4, -tile_h / 2 - 4, tile_w + 8, tile_h + 8, 22);
        set(cr, ink::dark);
        cairo_fill(cr);
        letter_tile(cr, -tile_w / 2, -tile_h / 2, tile_w, tile_h, 18, mascot,
                    mascot ? "" : letters[i], 72);
        if (mascot) {
            draw_text(cr, "A", 0, 18, {.font = face::sans, .px = 54, .fill = ink::brown});
            eye(cr, -17, -22, 11, true);
            // Only the right eye responds to wink. In the splash logo frame 1 passes true, while
            // the menu logo always passes false.
            eye(cr, 17, -22, 11, !wink);
            set(cr, with_alpha(ink::coral, 0.55));
            circle(cr, -33, -4, 7);
            circle(cr, 33, -4, 7);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    draw_text(cr, "هجاء", 300, 216,
              {.font = face::kufi,
               .px = 118,
               .fill = ink::cream,
               .max_width = 420,
               .max_height = 150,
               .outline = ink::dark,
               .outline_width = 7});
    cairo_restore(cr);
}

// The key leaves a margin of 2 pixels around its 60x80 body, so it expects the 64x84 picture that
// its recipe gives it.
void draw_key(cairo_t* cr, char letter) {
    button_face(cr, 2, 2, 60, 80, 13, ink::cream, ink::cream_edge, 7);
    draw_text(cr, std::string(1, letter), 32, 40,
              {.font = face::sans, .px = 46, .fill = ink::dark});
}

// ----- buttons -----

enum class icon { play, book, trophy };

void menu_button(cairo_t* cr, colour face_colour, colour lip, icon kind, const char* arabic,
                 const char* english, colour text) {
    // The body fills a 440x120 picture with a margin of 3. The symbol's disc covers x = 336 to
    // 412, and the text, centred on 180 with a limit of 290, has the room from 35 to 325, so the
    // two stay apart.
    button_face(cr, 3, 3, 434, 114, 40, face_colour, lip, 9);
    const double icon_x = 374, icon_y = 55;
    circle(cr, icon_x, icon_y, 38);
    set(cr, with_alpha(ink::white, 0.92));
    cairo_fill(cr);
    // There is no default branch, so an icon added to the enum without a case here would leave an
    // empty white disc.
    switch (kind) {
        case icon::play:
            icon_play(cr, icon_x + 3, icon_y, 38, lip);
            break;
        case icon::book:
            icon_book(cr, icon_x, icon_y, 56, lip, ink::white);
            break;
        case icon::trophy:
            icon_trophy(cr, icon_x, icon_y + 2, 56, lip, ink::white);
            break;
    }
    bilingual(cr, 180, 40, 84, arabic, english, 42, 28, text, 290);
}

// glow runs from 0 to 1 and scales the strength of the halo; at 0 no halo is drawn.
void back_button(cairo_t* cr, double glow) {
    if (glow > 0) {
        cairo_pattern_t* halo = cairo_pattern_create_radial(55, 55, 40, 55, 55, 55);
        cairo_pattern_add_color_stop_rgba(halo, 0, 1, 0.8, 0.2, 0.75 * glow);
        cairo_pattern_add_color_stop_rgba(halo, 1, 1, 0.8, 0.2, 0);
        cairo_set_source(cr, halo);
        circle(cr, 55, 55, 55);
        cairo_fill(cr);
        cairo_pattern_destroy(halo);
    }
    // The button shrinks from 52 to 46 when it glows, because the halo has to fit into the same
    // 110x110 picture. The halo has faded to 0.45 alpha at radius 46 and reaches 0 at 55, the
    // picture's edge.
    const double r = glow > 0 ? 46 : 52;
    round_button(cr, 55, 55, r, ink::sky, ink::sky_deep);
    icon_return(cr, 53, 50, r * 1.25, ink::white);
}

// forward picks the direction of the arrow and ten picks the form with two chevrons and a "10"
// below them.
void nav_button(cairo_t* cr, bool forward, bool ten) {
    round_button(cr, 48, 48, 45, ink::sky, ink::sky_deep);
    if (!ten) {
        // The single chevron is shifted 3 pixels from the centre towards the side it points to.
        icon_chevron(cr, forward ? 51 : 45, 45, 46, forward, ink::white, 9);
        return;
    }
    // The two chevrons stand at x = 39 and 57 in both directions; d only changes which is drawn
    // first. The direction comes from the forward argument. They sit higher than the single
    // chevron to leave room for the number at y = 70.
    const double d = forward ? 1 : -1;
    icon_chevron(cr, 48 - d * 9, 38, 34, forward, ink::white, 7);
    icon_chevron(cr, 48 + d * 9, 38, 34, forward, ink::white, 7);
    draw_text(cr, "10", 48, 70, {.font = face::sans, .px = 22, .fill = ink::white});
}

// A disabled lamp swaps in greys for the button and the bulb and ignores glow, so it stays unlit
// whatever the caller passes.
void lamp_button(cairo_t* cr, double glow, bool enabled) {
    const colour face_colour = enabled ? ink::cream : hex(0xc9cfd3);
    const colour lip = enabled ? ink::cream_edge : hex(0x9aa3a9);
    round_button(cr, 50, 50, 46, face_colour, lip);
    icon_bulb(cr, 50, 52, 70, enabled ? hex(0xffd54a) : hex(0xe3e6e8),
              enabled ? hex(0x6e7a83) : hex(0x9aa3a9), enabled ? glow : 0);
}

// ----- screens -----

void draw_menu_background(cairo_t* cr) {
    // Without a frame parameter this function fits the plain pointer that average_colour takes;
    // the recipe for the menu background wraps it in a lambda for the same reason.
    night_background(cr, 720, 1280, 3);
}

// Renders draw off screen and returns the mean colour of its pixels, fully opaque. The pixels hold
// premultiplied colour and their alpha is not read, so draw has to cover the whole picture
// opaquely; transparent areas would count as black. Both w and h must be above zero, or the final
// division has no meaning.
colour average_colour(void (*draw)(cairo_t*), int w, int h) {
    const owned_surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    {
        // The context lives only in this block, so drawing is over before the pixels are read.
        const owned_context cr(s);
        draw(cr);
    }
    // Cairo requires a flush before its pixel memory is accessed directly, since drawing may still
    // be pending.
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // Rows are stepped by the stride cairo reports, not by an assumed w * 4.
    const int stride = cairo_image_surface_get_stride(s);
    double r = 0, g = 0, b = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t p;
            // Copying the four bytes into an integer avoids reading char memory through a pointer
            // of another type. ARGB32 is defined as a native-endian word with alpha on top, then
            // red, green and blue, so the shifts below work on either byte order.
            std::memcpy(&p, data + y * stride + x * 4, 4);
            r += (p >> 16) & 255;
            g += (p >> 8) & 255;
            b += p & 255;
        }
    // Dividing by 255 as well as by the pixel count brings the sums into the range 0 to 1 that
    // colour uses. The leading 255.0 makes the whole product a double.
    const double n = 255.0 * w * h;
    return {r / n, g / n, b / n, 1};
}

void draw_splash_background(cairo_t* cr, int) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 1280);
    cairo_pattern_add_color_stop_rgb(sky, 0, 1.0, 0.80, 0.48);
    cairo_pattern_add_color_stop_rgb(sky, 0.45, 1.0, 0.55, 0.38);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.62, 0.26, 0.42);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // The sun is a soft radial light drawn over the sky and under the letters, with its alpha
    // falling from 0.45 in the middle to 0 at 520 pixels.
    cairo_pattern_t* sun = cairo_pattern_create_radial(360, 560, 0, 360, 560, 520);
    cairo_pattern_add_color_stop_rgba(sun, 0, 1, 0.95, 0.8, 0.45);
    cairo_pattern_add_color_stop_rgba(sun, 1, 1, 0.95, 0.8, 0);
    cairo_set_source(cr, sun);
    cairo_paint(cr);
    cairo_pattern_destroy(sun);
    // The letters are stronger here than on the night backgrounds, 0.09 against 0.035.
    letter_pattern(cr, 720, 1280, 1, with_alpha(ink::white, 0.09));
}

// A rounded, faintly lit well on the background that groups what stands in it.
void faint_well(cairo_t* cr, double x, double y, double w, double h, double fill, double edge) {
    // A corner radius of half the height turns the ends into semicircles, so w should be at least
    // h.
    rounded_rect(cr, x, y, w, h, h / 2);
    set(cr, with_alpha(ink::white, fill));
    // Keeps the path for the stroke that follows. A plain cairo_fill would clear it and the edge
    // would not be drawn. The same pair is used for other outlined shapes in these pictures.
    cairo_fill_preserve(cr);
    set(cr, with_alpha(ink::white, edge));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void draw_game_background(cairo_t* cr, int) {
    night_background(cr, 720, 1280, 5);
    // The header strip is laid over the finished background, so it also dims the scattered letters
    // behind the label. The thin line below occupies its last two pixels, 148 to 150.
    fill_rect(cr, 0, 0, 720, 150, with_alpha(ink::night_bottom, 0.55));
    fill_rect(cr, 0, 148, 720, 2, with_alpha(ink::white, 0.08));
    draw_text(cr, "المستوى · LEVEL", 359, 45,
              {.font = face::sans, .px = 24, .fill = with_alpha(ink::cream, 0.8)});
    // The help points' capsule: the lamp, the room where the falling minus one starts, the
    // count.
    faint_well(cr, 508, 60, 204, 56, 0.06, 0.08);
    // This bulb is part of the background picture, with a fixed faint glow; it does not change
    // with the lamp button.
    icon_bulb(cr, 540, 87, 46, hex(0xffd54a), hex(0xaab4ba), 0.35);
    faint_well(cr, 100, 670, 520, 70, 0.05, 0.07);  // the row
}

// Draws ten strips for the word list and a darkened header, 180 pixels high, over the night
// background.
void draw_qamoos_background(cairo_t* cr, int) {
    night_background(cr, 720, 1280, 7);
    // These are the vertical centres of the strips, and they are not evenly spaced. A strip is 96
    // high, so neighbours must be more than 96 apart; the closest pair, 487 and 588, leaves 5
    // pixels between them. The last strip ends at 1273, just inside the 1280 of the picture.
    const int rows[] = {280, 384, 487, 588, 696, 800, 907, 1013, 1119, 1225};
    // The loop bound must match the length of rows. Even indices get the brighter fill and odd
    // ones the fainter.
    for (int i = 0; i < 10; ++i) {
        rounded_rect(cr, 14, rows[i] - 48, 692, 96, 22);
        set(cr, with_alpha(ink::white, i % 2 ? 0.04 : 0.085));
        cairo_fill(cr);
    }
    fill_rect(cr, 0, 0, 720, 180, with_alpha(ink::night_bottom, 0.6));
    fill_rect(cr, 0, 178, 720, 2, with_alpha(ink::white, 0.08));
}

void draw_highscores_background(cairo_t* cr, int) {
    night_background(cr, 720, 1280, 9);
    // A generator of its own keeps the stars independent of the letter pattern, so changing one
    // does not rearrange the other.
    seeded_random random(19);
    for (int i = 0; i < 14; ++i) {
        const double x = random.uniform(170, 690), y = random.uniform(20, 360);
        const double r = random.uniform(5, 11);
        // star only builds the path; the colour and the fill follow. The stars are drawn before
        // the title, so the title covers any that fall behind it.
        star(cr, x, y, r, r * 0.45, 5, random.uniform(0, 1));
        set(cr, with_alpha(ink::gold, random.uniform(0.25, 0.55)));
        cairo_fill(cr);
    }
    draw_text(cr, "أفضل النتائج", 360, 222,
              {.font = face::naskh,
               .px = 80,
               .fill = ink::gold,
               .max_width = 600,
               .outline = ink::night_bottom,
               .outline_width = 3});
    draw_text(cr, "High scores", 360, 302, {.font = face::sans, .px = 44, .fill = ink::cream});
}

// Draws a medal around cx, cy, from the back to the front: ribbons, rim, face, inner ring, number.
// It reaches from cy - 60 at the ribbon tips to cy + 40 at the rim.
void medal(cairo_t* cr, double cx, double cy, colour light, colour deep, const char* number) {
    // Ribbon tails behind the disc.
    for (int side : {-1, 1}) {
        // side is -1 or 1 and mirrors the same four corners about cx, coral on the left and sky on
        // the right.
        cairo_move_to(cr, cx + side * 8, cy - 30);
        cairo_line_to(cr, cx + side * 30, cy - 60);
        cairo_line_to(cr, cx + side * 44, cy - 52);
        cairo_line_to(cr, cx + side * 26, cy - 22);
        cairo_close_path(cr);
        set(cr, side < 0 ? ink::coral : ink::sky);
        cairo_fill(cr);
    }
    circle(cr, cx, cy, 40);
    set(cr, deep);
    cairo_fill(cr);
    // The face is smaller than the rim and raised by 2, so the rim shows 2 pixels at the top and 6
    // at the bottom, which gives the disc a thickness.
    circle(cr, cx, cy - 2, 36);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - 30, cy - 36, cx + 30, cy + 36);
    // The gradient runs from upper left to lower right, starting with the light colour mixed 35%
    // towards white, so the face seems lit from that corner.
    cairo_pattern_add_color_stop_rgb(p, 0, mix(light, ink::white, 0.35).r,
                                     mix(light, ink::white, 0.35).g,
                                     mix(light, ink::white, 0.35).b);
    cairo_pattern_add_color_stop_rgb(p, 1, light.r, light.g, light.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    circle(cr, cx, cy - 2, 28);
    set(cr, with_alpha(deep, 0.5));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    draw_text(cr, number, cx, cy - 2,
              {.font = face::sans, .px = 40, .fill = mix(deep, ink::dark, 0.5)});
}

void draw_highscore_board(cairo_t* cr, int) {
    rounded_rect(cr, 3, 3, 554, 494, 34);
    set(cr, with_alpha(hex(0x1f4457), 0.92));
    cairo_fill_preserve(cr);
    set(cr, with_alpha(ink::gold, 0.55));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The row centres are 146 apart and the strips 120 high, which leaves gaps of 26. The four
    // arrays are read with the same index, so a further row needs an entry in each of them and a
    // new loop bound.
    const int centres[] = {100, 246, 392};
    const colour lights[] = {ink::gold, hex(0xc9d1d8), hex(0xd08a4e)};
    const colour deeps[] = {ink::gold_edge, hex(0x7d8a94), hex(0x8a5228)};
    const char* numbers[] = {"1", "2", "3"};
    for (int i = 0; i < 3; ++i) {
        rounded_rect(cr, 22, centres[i] - 60, 516, 120, 28);
        set(cr, with_alpha(hex(0x08161d), 0.82));
        cairo_fill(cr);
        // The offset of 8 balances the medal's uneven height: from its ribbon tips to its rim it
        // then covers -52 to +48 around the row's centre, inside the strip's 60 either way.
        medal(cr, 70, centres[i] + 8, lights[i], deeps[i], numbers[i]);
        // A faint line under where the score goes.
        rounded_rect(cr, 222, centres[i] + 40, 240, 3, 1.5);
        set(cr, with_alpha(ink::white, 0.1));
        cairo_fill(cr);
    }
}

void draw_first_step(cairo_t* cr, int) {
    // Rays behind the trophy.
    for (int i = 0; i < 16; ++i) {
        // Sixteen rays, pi/8 or about 0.39 apart and 0.18 wide, fill a little less than half of
        // the circle.
        const double a = i * pi / 8;
        cairo_move_to(cr, 120, 92);
        // After the move to the centre, the arc first adds a line to its own start, and closing
        // the path brings it back, so each ray is a wedge. The wedges collect in one path and are
        // filled once.
        cairo_arc(cr, 120, 92, 96, a - 0.09, a + 0.09);
        cairo_close_path(cr);
    }
    // The fade starts at radius 20 and reaches zero alpha at 96, the length of the rays, so they
    // have no hard ends.
    cairo_pattern_t* fade = cairo_pattern_create_radial(120, 92, 20, 120, 92, 96);
    cairo_pattern_add_color_stop_rgba(fade, 0, 1, 0.85, 0.3, 0.55);
    cairo_pattern_add_color_stop_rgba(fade, 1, 1, 0.85, 0.3, 0);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    // Podium.
    button_face(cr, 78, 148, 84, 50, 8, ink::sky, ink::sky_deep, 6);
    // The side steps have lower tops, at 164 and 172 against 148 in the middle, and are mixed
    // towards the night colour so that the first place stands out.
    button_face(cr, 22, 164, 60, 34, 8, mix(ink::sky, ink::night_top, 0.3), ink::sky_deep, 5);
    button_face(cr, 158, 172, 60, 26, 8, mix(ink::sky, ink::night_top, 0.45), ink::sky_deep, 5);
    draw_text(cr, "1", 120, 170, {.font = face::sans, .px = 30, .fill = ink::white});
    icon_trophy(cr, 120, 96, 104, ink::gold, hex(0xfff3c4));
    for (auto [x, y, r] : {std::array{40.0, 40.0, 9.0},
                           {200.0, 30.0, 11.0},
                           {214.0, 110.0, 7.0},
                           {26.0, 118.0, 6.0}}) {
        // Each entry above is x, y and the outer radius; the inner radius follows as 0.45 of it.
        // Only the first entry names the array type, which the others then take.
        star(cr, x, y, r, r * 0.45, 5, 0.2);
        set(cr, ink::cream);
        cairo_fill(cr);
    }
}

// ----- advertisement stand-ins -----

void ad_tag(cairo_t* cr, double x, double cy, double h) {
    // The width follows from the height: the banner's 40 gives 92, so a tag at x = 14 ends at 106,
    // before the dashed box at 126.
    const double w = h * 2.3;
    rounded_rect(cr, x, cy - h / 2, w, h, 8);
    set(cr, ink::gold);
    cairo_fill(cr);
    const text_style latin{.font = face::sans, .px = h * 0.42, .fill = ink::brown};
    draw_line(cr,
              {{"AD", latin},
               {"·", latin},
               {"إعلان", {.font = face::naskh, .px = h * 0.46, .fill = ink::brown}}},
              x + w / 2, cy, 7);
}

void dashed_box(cairo_t* cr, double x, double y, double w, double h, double r, colour c) {
    rounded_rect(cr, x, y, w, h, r);
    const double dash[] = {14, 10};
    // The pattern is 14 units of line and 10 of gap, started without an offset.
    cairo_set_dash(cr, dash, 2, 0);
    set(cr, c);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A count of 0 turns dashing off again. The setting stays on the context, so without this
    // later strokes in the same picture would be dashed too. The line width of 3 is left as it is.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void draw_ad_banner(cairo_t* cr, int) {
    fill_rect(cr, 0, 0, 720, 90, hex(0xeef1f3));
    fill_rect(cr, 0, 0, 720, 2, hex(0xc5ccd1));
    ad_tag(cr, 14, 45, 40);
    // The box runs from 126 to 706, which leaves the same margin of 14 on the right as the tag has
    // on the left, and puts its middle at 416, where the text is centred.
    dashed_box(cr, 126, 12, 580, 66, 12, hex(0xb4bec5));
    draw_text(cr, "Your advertisement here", 416, 45,
              {.font = face::sans_regular, .px = 30, .fill = hex(0x6e7a83), .max_width = 540});
}

void draw_ad_interstitial(cairo_t* cr, int) {
    fill_rect(cr, 0, 0, 720, 1280, hex(0xe9edf0));
    fill_rect(cr, 0, 0, 720, 150, hex(0x37474f));
    draw_text(cr, "Advertisement · إعلان", 330, 58,
              {.font = face::sans, .px = 40, .fill = ink::white, .max_width = 540});
    draw_text(cr, "(simulated)", 330, 110,
              {.font = face::sans_regular, .px = 28, .fill = hex(0xcfd8dc)});
    rounded_rect(cr, 60, 240, 600, 800, 36);
    set(cr, ink::white);
    cairo_fill(cr);
    dashed_box(cr, 100, 280, 520, 480, 24, hex(0xb4bec5));
    // A generic picture placeholder: a sun over two hills.
    circle(cr, 460, 420, 46);
    set(cr, hex(0xcfd8dc));
    cairo_fill(cr);
    // One closed outline forms both hills, with peaks at 290, 500 and 490, 590 and a dip between
    // them. It stays within the dashed box, whose lower edge is at 760.
    cairo_move_to(cr, 130, 730);
    cairo_line_to(cr, 290, 500);
    cairo_line_to(cr, 420, 680);
    cairo_line_to(cr, 490, 590);
    cairo_line_to(cr, 590, 730);
    cairo_close_path(cr);
    set(cr, hex(0xb0bec5));
    cairo_fill(cr);
    draw_text(cr, "Your advertisement here", 360, 830,
              {.font = face::sans, .px = 40, .fill = hex(0x546e7a)});
    draw_text(cr, "مساحة إعلانية", 360, 900,
              {.font = face::naskh, .px = 44, .fill = hex(0x546e7a)});
    draw_text(cr, "Hijaa shows no real ads · لا إعلانات حقيقية", 360, 985,
              {.font = face::sans_regular, .px = 24, .fill = hex(0x90a4ae), .max_width = 540});
}

void draw_ad_close(cairo_t* cr, int) {
    // The radius of 44 plus half the line width of 4 makes 46, so the ring stays 2 pixels inside
    // the 96x96 picture.
    circle(cr, 48, 48, 44);
    set(cr, with_alpha(hex(0x263238), 0.9));
    cairo_fill_preserve(cr);
    set(cr, ink::white);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    icon_cross(cr, 48, 48, 52, ink::white, 8);
}

// ----- menu extras -----

void draw_more_apps(cairo_t* cr, int) {
    button_face(cr, 3, 3, 194, 78, 26, ink::sky, ink::sky_deep, 6);
    icon_grid(cr, 32, 40, 28, ink::white);
    bilingual(cr, 128, 27, 56, "تطبيقات أخرى", "More apps", 22, 20, ink::white, 110);
}

void draw_promoted_icon(cairo_t* cr, int) {
    rounded_rect(cr, 4, 4, 112, 112, 28);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 4, 0, 116);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.62, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.85, 0.28, 0.34);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The source holds its own reference to the gradient, and the path was preserved, so the white
    // border below can still be stroked.
    cairo_pattern_destroy(p);
    set(cr, with_alpha(ink::white, 0.85));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    draw_text(cr, "123", 60, 42, {.font = face::sans, .px = 42, .fill = ink::white});
    draw_text(cr, "١٢٣", 60, 86, {.font = face::naskh, .px = 42, .fill = ink::cream});
}

// The two frames share the same plate and differ only in their wording; frame 0 takes the first
// text and any other frame the second.
void draw_store_badge(cairo_t* cr, int frame) {
    rounded_rect(cr, 2, 2, 216, 60, 12);
    set(cr, hex(0x111417));
    cairo_fill_preserve(cr);
    set(cr, hex(0x8a949b));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const char* small = frame == 0 ? "GET IT ON" : "Download on the";
    const char* big = frame == 0 ? "Google Play" : "App Store";
    draw_text(cr, small, 110, 19, {.font = face::sans_regular, .px = 14, .fill = ink::white});
    draw_text(cr, big, 110, 42,
              {.font = face::sans, .px = 28, .fill = ink::white, .max_width = 196});
}

void draw_promoted_card(cairo_t* cr, int) {
    rounded_rect(cr, 2, 2, 296, 266, 26);
    set(cr, ink::cream);
    cairo_fill_preserve(cr);
    set(cr, ink::cream_edge);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    draw_text(cr, "جرّب لعبتنا الأخرى", 150, 19,
              {.font = face::naskh, .px = 24, .fill = ink::dark, .max_width = 270});
    draw_text(cr, "Try our other game", 150, 42,
              {.font = face::sans, .px = 15, .fill = ink::grey_deep});
    // Where the icon and badge will sit, so the card does not look empty while they load.
    rounded_rect(cr, 88, 48, 124, 124, 30);
    set(cr, with_alpha(ink::cream_edge, 0.35));
    cairo_fill(cr);
}

// ----- game pieces -----

void draw_number_sign(cairo_t* cr, int frame) {
    rounded_rect(cr, 3, 3, 214, 90, 24);
    set(cr, hex(0x2a5266));
    cairo_fill_preserve(cr);
    set(cr, with_alpha(ink::cream, 0.3));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The eight frames, 0 to 7, show the numbers 3 to 10, so frame 2 reads "5". A caller that
    // picks a frame from a count has to subtract 3.
    draw_text(cr, std::to_string(frame + 3), 66, 48,
              {.font = face::sans, .px = 62, .fill = ink::gold});
    rounded_rect(cr, 112, 20, 2.5, 56, 1.2);
    set(cr, with_alpha(ink::cream, 0.25));
    cairo_fill(cr);
    bilingual(cr, 164, 34, 66, "حروف", "letters", 32, 22, ink::cream, 92);
}

void draw_check(cairo_t* cr, int) {
    button_face(cr, 3, 3, 214, 90, 26, ink::green, ink::green_deep, 8);
    circle(cr, 52, 43, 27);
    set(cr, ink::white);
    cairo_fill(cr);
    icon_check(cr, 52, 44, 34, ink::green_deep, 7);
    bilingual(cr, 142, 30, 64, "تحقّق", "Check", 32, 24, ink::white, 120);
}

void draw_next(cairo_t* cr, int) {
    button_face(cr, 3, 3, 284, 122, 40, ink::sky, ink::sky_deep, 10);
    bilingual(cr, 118, 42, 86, "التالي", "Next", 44, 34, ink::white, 180);
    circle(cr, 232, 57, 36);
    set(cr, ink::white);
    cairo_fill(cr);
    icon_arrow(cr, 233, 57, 46, ink::sky_deep);
}

void draw_eraser(cairo_t* cr, int) {
    // Adds the pointed outline to the path, shifted down by dy, without painting it, so the same
    // shape can serve for both the lower edge and the face.
    auto shape = [cr](double dy) {
        cairo_move_to(cr, 10, 62 + dy);
        cairo_line_to(cr, 52, 16 + dy);
        cairo_line_to(cr, 140, 16 + dy);
        cairo_line_to(cr, 140, 108 + dy);
        cairo_line_to(cr, 52, 108 + dy);
        cairo_close_path(cr);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroking with a width of 16 and round joins both rounds the corners and grows the shape by 8
    // on each side. The face then spans y = 8 to 116 and the edge below it reaches 124, which fits
    // the 130 high picture.
    cairo_set_line_width(cr, 16);
    shape(8);
    set(cr, ink::coral_deep);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    shape(0);
    // The gradient covers 8 to 116, the height including the stroke. Fill and stroke share this
    // one source, so no seam shows between them.
    vertical_gradient(cr, 8, 116, mix(ink::coral, ink::white, 0.12), ink::coral);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    icon_cross(cr, 92, 62, 60, ink::white, 12);
}

// The face is smaller than the rim and half a pixel higher, so slightly more rim shows below. Its
// gradient spans 2 to 21, which is exactly 11.5 minus and plus the radius of 9.5.
void draw_dot(cairo_t* cr, colour c, colour deep) {
    circle(cr, 12, 12, 11);
    set(cr, deep);
    cairo_fill(cr);
    circle(cr, 12, 11.5, 9.5);
    vertical_gradient(cr, 2, 21, mix(c, ink::white, 0.2), c);
    cairo_fill(cr);
}

// The dots fly from the launch point, which is the top edge of the row of tiles: their
// origin sits above the picture so that they travel through the middle of the tiles.
picture_recipe dot(std::string name, colour fill, colour rim) {
    // The colours are captured by value because the recipe keeps the callback long after this call
    // has returned.
    picture_recipe r = centred(std::move(name), 1, 24, 24, "dot-2",
                               [fill, rim](cairo_t* cr, int) { draw_dot(cr, fill, rim); });
    // Replaces the centred value of 12. The middle of the dot is now 12 + 16 = 28 pixels below the
    // origin, which is half the height of the 56 pixel tiles.
    r.yorig = -16;
    return r;
}

// Draws one of twelve frames, 0 to 11. Glow, rays and size each follow their own curve over the
// frame number. In frames 0 and 11 the glow is zero, no rays are drawn and the scale is back at 1,
// so the animation starts and ends on the resting lamp of S_help.
void draw_help_animation(cairo_t* cr, int frame) {
    // Lights up over four frames, throws rays, then settles back to the resting lamp.
    const double t = frame / 11.0;
    // The glow rises in thirds, reaching 1 at frame 3, then falls by an eighth per frame: frame 7
    // gives 0.5 and frame 11 gives 0.
    const double glow = frame <= 3 ? frame / 3.0 : std::max(0.0, 1 - (frame - 3) / 8.0);
    // Runs from 0 at frame 2 to 1 at frame 9. The value -1 stands for no rays, and the tests for
    // ray >= 0 below depend on it.
    const double ray = frame >= 2 && frame <= 9 ? (frame - 2) / 7.0 : -1;
    if (ray >= 0) {
        // The sine makes the rays fade in and out: alpha is 0.1 at frames 2 and 9 and close to 1
        // at frames 5 and 6.
        const double alpha = std::sin(ray * pi) * 0.9 + 0.1;
        for (int i = 0; i < 8; ++i) {
            const double a = i * pi / 4 - pi / 2;
            // The inner end moves outward from 30 to 42 while the length grows from 12 to at most
            // 18 and shrinks back again.
            const double r0 = 30 + ray * 12, r1 = r0 + 12 + 6 * std::sin(ray * pi);
            cairo_move_to(cr, 50 + r0 * std::cos(a), 46 + r0 * std::sin(a));
            cairo_line_to(cr, 50 + r1 * std::cos(a), 46 + r1 * std::sin(a));
        }
        set(cr, with_alpha(hex(0xffe27a), alpha));
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // A single swell of up to 8%. t * 1.6 is capped at 1, which is reached just before frame 7, so
    // from there on the scale stays at 1.
    const double scale = 1 + 0.08 * std::sin(std::min(1.0, t * 1.6) * pi);
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    // The lamp is also reduced to 86% while rays are drawn, to make room for them in the unchanged
    // picture. The translates around this line keep the scaling centred on 50, 50.
    cairo_scale(cr, scale * (ray >= 0 ? 0.86 : 1), scale * (ray >= 0 ? 0.86 : 1));
    cairo_translate(cr, -50, -50);
    lamp_button(cr, glow, true);
    cairo_restore(cr);
}

void draw_wrong_banner(cairo_t* cr, int) {
    // The disc with the cross ends at x = 66, and the text is centred in the space from 78 to 414,
    // so on 246 and not on the middle of the banner.
    button_face(cr, 3, 3, 414, 74, 37, ink::coral, ink::coral_deep, 7);
    circle(cr, 42, 36, 24);
    set(cr, ink::white);
    cairo_fill(cr);
    icon_cross(cr, 42, 36, 26, ink::coral_deep, 6);
    // "✗ خطأ · Try again", read left to right after the cross.
    draw_line(cr,
              {{"خطأ", {.font = face::naskh, .px = 38, .fill = ink::white}},
               {"·", {.font = face::sans, .px = 32, .fill = ink::white}},
               {"Try again", {.font = face::sans, .px = 32, .fill = ink::white}}},
              78 + (414 - 78) / 2.0, 36, 12);
}

void draw_gameover(cairo_t* cr, int) {
    rounded_rect(cr, 4, 4, 592, 192, 32);
    set(cr, with_alpha(ink::dark, 0.96));
    cairo_fill_preserve(cr);
    set(cr, ink::coral);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    draw_line(cr,
              {{"Game over", {.font = face::sans, .px = 40, .fill = ink::coral}},
               {"·", {.font = face::sans, .px = 40, .fill = ink::coral}},
               {"انتهت اللعبة", {.font = face::naskh, .px = 46, .fill = ink::coral}}},
              300, 54, 16);
    rounded_rect(cr, 60, 96, 480, 2, 1);
    set(cr, with_alpha(ink::cream, 0.2));
    cairo_fill(cr);
    // A tap with its ripples, then what a tap does: a gold tile appears.
    for (int ring = 0; ring < 2; ++ring) {
        // The rings have radii of 18 and 29 and alphas of 0.55 and 0.3, so the outer one is
        // fainter, like a ripple dying away.
        circle(cr, 62, 148, 18 + ring * 11);
        set(cr, with_alpha(ink::gold, 0.55 - ring * 0.25));
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    }
    circle(cr, 62, 148, 10);
    set(cr, ink::gold);
    cairo_fill(cr);
    // Uses the same size, radius and letter height as the tiles in S_gold_letters_all, so the hint
    // looks like the real tile.
    letter_tile(cr, 515, 120, 46, 54, 9, true, "A", 36);
    // Centred on 300 with a limit of 380, the text has the room from 110 to 490, between the
    // ripples, which end near 93, and the tile at 515.
    bilingual(cr, 300, 128, 170, "اضغط لكشف حرف", "Tap to reveal a letter", 36, 28, ink::gold, 380);
}

// Over ten frames the figure sinks by 0.8 pixels per frame, from y = 30 to 37.2, while its opacity
// falls from 1 to 0.1. The last frame is therefore still faintly visible.
void draw_minus_one(cairo_t* cr, int frame) {
    // The minus is drawn, not typed: a bar reads better than a hyphen at this size.
    with_opacity(cr, 1 - frame / 10.0, [&] {
        const double y = 30 + frame * 0.8;
        // The white bar is 3 pixels larger than the coral one on each side, which matches the
        // outline width of 3 around the digit.
        rounded_rect(cr, 7, y - 6, 22, 10, 5);
        set(cr, ink::white);
        cairo_fill(cr);
        rounded_rect(cr, 10, y - 3, 16, 4, 2);
        set(cr, ink::coral);
        cairo_fill(cr);
        draw_text(cr, "1", 40, y,
                  {.font = face::sans,
                   .px = 40,
                   .fill = ink::coral,
                   .outline = ink::white,
                   .outline_width = 3});
    });
}

// Frame 0 is the resting picture with a single arc; frames 1 to 7 are the loop that plays. A
// player of the animation should return to frame 1, not to frame 0.
void draw_speaker_button(cairo_t* cr, int frame) {
    round_button(cr, 55, 55, 52, ink::sky, ink::sky_deep);
    icon_speaker(cr, 46, 52, 40, ink::white);
    cairo_save(cr);
    // The clip keeps the waves on the button's face, since the outermost can pass radius 46. The
    // restore at the end lifts it again.
    circle(cr, 55, 55, 46);
    cairo_clip(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 5);
    if (frame == 0) {
        // Starts a separate sub-path, so cairo_arc does not draw a line from an earlier point to
        // the start of the arc.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 48, 52, 18, -0.7, 0.7);
        set(cr, ink::white);
        cairo_stroke(cr);
    } else {
        // Waves travel outward one spacing per loop, so frame 7 runs on into frame 1.
        const double phase = (frame - 1) / 7.0, spacing = 11;
        for (int i = 0; i < 3; ++i) {
            // At frame 1 the radii are 15, 26 and 37; at frame 7 they are about 24.4, 35.4 and
            // 46.4. One more step would give 26, 37 and 48, which is frame 1 again apart from the
            // outermost wave.
            const double r = 15 + (i + phase) * spacing;
            // Opacity falls with the radius: 1 at 15, two thirds at 26, one third at 37 and 0 at
            // 48. A wave has therefore faded out by the time the loop restarts it at the centre.
            const double alpha = std::clamp(1 - (r - 15) / (3 * spacing), 0.0, 1.0);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 48, 52, r, -0.75, 0.75);
            set(cr, with_alpha(ink::white, alpha));
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

void draw_newgame_lose(cairo_t* cr, int) {
    button_face(cr, 3, 3, 234, 84, 28, ink::green, ink::green_deep, 8);
    // The limit of 150 around x = 96 lets the text reach 171 at most, exactly where the disc
    // begins (196 - 25).
    bilingual(cr, 96, 28, 60, "لعبة جديدة", "New game", 30, 22, ink::white, 150);
    circle(cr, 196, 40, 25);
    set(cr, ink::white);
    cairo_fill(cr);
    icon_play(cr, 198, 40, 24, ink::green_deep);
}

}  // namespace

// Draws one dictionary card onto a context that must be card_width by card_height, with the
// lettering prepared on a separate surface. Because of the masking step it works on pixels, so a
// scaled context would enlarge the finished mask and not redraw the text.
void draw_word_card(cairo_t* cr, const std::string& arabic) {
    rounded_rect(cr, 2, 2, card_width - 4, card_height - 4, 24);
    set(cr, ink::cream);
    cairo_fill_preserve(cr);
    set(cr, ink::cream_edge);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The letters go through a coverage mask with 16 levels: invisible on screen, and it
    // keeps 836 cards small enough to ship.
    const owned_surface mask(cairo_image_surface_create(CAIRO_FORMAT_A8, card_width, card_height));
    {
        const owned_context m(mask);
        // An A8 surface stores only coverage, so the hue of the fill is lost here; the visible
        // colour comes from the source set just before the mask is painted.
        draw_text(m, arabic, card_width / 2.0, card_height / 2.0,
                  {.font = face::naskh,
                   .px = 90,
                   .fill = ink::dark,
                   .max_width = 360,
                   .max_height = 120});
    }
    // Needed before the pixels are changed directly, so that pending drawing is in memory and
    // cannot arrive later on top of the changes.
    cairo_surface_flush(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < card_height; ++y)
        for (int x = 0; x < card_width; ++x) {
            // The reference writes back into the surface. Rows are found through the stride
            // because cairo may pad them beyond the card's width.
            unsigned char& v = data[y * stride + x];
            // Rounds to the nearest multiple of 17, and 15 * 17 = 255, so empty and full coverage
            // stay exact. For example 8 becomes 0, 9 becomes 17, 246 becomes 238 and 247 becomes
            // 255. The sum is computed as int, so v + 8 cannot wrap.
            v = static_cast<unsigned char>((v + 8) / 17 * 17);
        }
    // Tells cairo that the pixels were changed behind its back, so it does not go on using cached
    // contents.
    cairo_surface_mark_dirty(mask);
    set(cr, ink::dark);
    cairo_mask_surface(cr, mask, 0, 0);
}

// Builds the list of recipes; nothing is drawn until a recipe's callback is called. The names
// differ from one another, but version strings are reused, for instance by the two logos of
// different sizes, so a version alone does not identify a picture.
std::vector<picture_recipe> picture_recipes() {
    std::vector<picture_recipe> all;
    auto add = [&all](picture_recipe r) { all.push_back(std::move(r)); };

    // Splash.
    add(top_left("S_bg_splash", 1, 720, 1280, "splash-bg-1", draw_splash_background));
    add(centred("S_splash_logo", 2, 600, 300, "logo-1",
                [](cairo_t* cr, int f) { draw_logo(cr, 600, 300, f == 1); }));
    add(centred("spr_logo_shadow", 1, 600, 120, "shadow-1", [](cairo_t* cr, int) {
        cairo_save(cr);
        cairo_translate(cr, 300, 60);
        cairo_scale(cr, 300, 60);
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(p, 0.45, 0, 0, 0, 0.85);
        cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
        // Cairo fixes a pattern to the coordinate system in force when it becomes the source.
        // Setting it after the scale squashes the round gradient into the same 600x120 ellipse as
        // the circle.
        cairo_set_source(cr, p);
        circle(cr, 0, 0, 1);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
    }));
    add(centred("S_splash_logo_txt", 1, 900, 150, "caption-1", [](cairo_t* cr, int) {
        draw_text(cr, "تعلّم تهجئة الكلمات الإنجليزية", 450, 48,
                  {.font = face::naskh,
                   .px = 62,
                   .fill = ink::white,
                   .max_width = 880,
                   .max_height = 90,
                   .outline = hex(0x7a2f45),
                   .outline_width = 3});
        draw_text(cr, "Learn to spell English words", 450, 118,
                  {.font = face::sans,
                   .px = 46,
                   .fill = ink::cream,
                   .max_width = 880,
                   .outline = hex(0x7a2f45),
                   .outline_width = 3});
    }));
    // Renders the whole menu background off screen to find its mean colour, then fills this small
    // square with it. A change to the menu background therefore also changes this picture,
    // although it has a version string of its own.
    add(top_left("S_fade_in", 1, 32, 32, "fade-1", [](cairo_t* cr, int) {
        set(cr, average_colour(draw_menu_background, 720, 1280));
        cairo_paint(cr);
    }));

    // Menu.
    add(top_left("S_bg_menu", 1, 720, 1280, "menu-bg-1",
                 [](cairo_t* cr, int) { draw_menu_background(cr); }));
    add(centred("S_logo", 1, 520, 240, "logo-1",
                [](cairo_t* cr, int) { draw_logo(cr, 520, 240, false); }));
    add(centred("S_red_dot_for_logo_movment", 1, 40, 16, "marker-1", [](cairo_t* cr, int) {
        rounded_rect(cr, 1, 1, 38, 14, 7);
        set(cr, ink::coral);
        cairo_fill(cr);
    }));
    add(centred("S_newgame", 1, 440, 120, "menu-button-1", [](cairo_t* cr, int) {
        menu_button(cr, ink::green, ink::green_deep, icon::play, "لعبة جديدة", "New game",
                    ink::white);
    }));
    add(centred("S_qamoos", 1, 440, 120, "menu-button-1", [](cairo_t* cr, int) {
        menu_button(cr, ink::sky, ink::sky_deep, icon::book, "القاموس", "Dictionary", ink::white);
    }));
    add(centred("S_highscores", 1, 440, 120, "menu-button-1", [](cairo_t* cr, int) {
        menu_button(cr, ink::gold, ink::gold_edge, icon::trophy, "أفضل النتائج", "High scores",
                    ink::brown);
    }));
    add(centred("S_ouirapps", 1, 200, 84, "more-apps-2", draw_more_apps));
    add(centred("S_myad", 1, 120, 120, "promoted-icon-1", draw_promoted_icon));
    add(centred("S_myad_txt", 2, 220, 64, "badge-1", draw_store_badge));
    add(centred("S_myad_click", 1, 300, 270, "promoted-card-1", draw_promoted_card));

    // High scores.
    add(top_left("S_bg_highscores", 1, 720, 1280, "scores-bg-1", draw_highscores_background));
    add(top_left("S_highscore_board", 1, 560, 500, "board-1", draw_highscore_board));
    add(centred("S_first_step", 1, 240, 200, "first-step-1", draw_first_step));
    add(centred("S_3awda", 1, 110, 110, "back-1", [](cairo_t* cr, int) { back_button(cr, 0); }));

    // Advertisement stand-ins.
    add(top_left("S_ad_banner", 1, 720, 90, "ad-banner-3", draw_ad_banner));
    add(top_left("S_ad_interstitial", 1, 720, 1280, "ad-full-1", draw_ad_interstitial));
    add(centred("S_ad_close", 1, 96, 96, "ad-close-1", draw_ad_close));

    // Game.
    add(top_left("S_bg_game", 1, 720, 1280, "game-bg-2", draw_game_background));
    // Adds 26 recipes, S_L_A to S_L_Z. The callback captures c by value, since the loop variable
    // is gone by the time a key is drawn.
    for (char c = 'A'; c <= 'Z'; ++c)
        add(centred(std::string("S_L_") + c, 1, 64, 84, "key-1",
                    [c](cairo_t* cr, int) { draw_key(cr, c); }));
    // Builds two strips with identical geometry that differ only in the tile's colour, so the same
    // frame number means the same letter in both.
    for (bool gold : {false, true})
        add(top_left(gold ? "S_gold_letters_all" : "S_final_letters_all", 27, 49, 56, "tile-1",
                     [gold](cairo_t* cr, int f) {
                         // Frame 0 stays blank and frames 1 to 26 are A to Z; frame 3 gives 'A' +
                         // 2, which is C. That makes the 27 frames of the recipe.
                         if (f > 0)
                             letter_tile(cr, 1, 1, 46, 54, 9, gold,
                                         std::string(1, char('A' + f - 1)), 36);
                     }));
    // A blank picture with the same size and origin as its _real counterpart below. The pairs for
    // the wrong answer and game over banners work the same way, so the two sizes of a pair should
    // be changed together.
    add(top_left("S_Final_numbers_fake", 1, 16, 64, "none-1", nothing));
    add(top_left("S_Final_numbers_real", 1, 16, 64, "row-start-1", [](cairo_t* cr, int) {
        rounded_rect(cr, 0, 0, 10, 64, 5);
        set(cr, ink::coral);
        cairo_fill(cr);
    }));
    add(centred("S_letters_number", 8, 220, 96, "count-sign-1", draw_number_sign));
    add(centred("S_letters_check", 1, 220, 96, "check-1", draw_check));
    add(centred("S_next", 1, 290, 128, "next-1", draw_next));
    add(centred("S_Eraser_0", 1, 150, 130, "eraser-1", draw_eraser));
    add(dot("S_red_dot", ink::coral, ink::coral_deep));
    add(dot("S_orange_dot", ink::orange, hex(0xd97f00)));
    add(centred("S_help", 1, 100, 100, "lamp-1",
                [](cairo_t* cr, int) { lamp_button(cr, 0, true); }));
    // The count of 12 belongs to the frame arithmetic in draw_help_animation, which ends at frame
    // 11. S_one_fall_down with 10 and S_play_sound_animation with 8 are tied to their drawing
    // functions in the same way.
    add(centred("S_help_animation", 12, 100, 100, "lamp-anim-1", draw_help_animation));
    // Unlike the other _fake pictures this one is not blank; it shows the greyed lamp.
    add(centred("S_help_fake", 1, 100, 100, "lamp-off-1",
                [](cairo_t* cr, int) { lamp_button(cr, 0, false); }));
    add(centred("S_wrong_meme_fake", 1, 420, 80, "none-1", nothing));
    add(centred("S_wrong_meme_real", 1, 420, 80, "wrong-1", draw_wrong_banner));
    add(centred("S_gameover_fake", 1, 600, 200, "none-1", nothing));
    add(centred("S_gameover_real", 1, 600, 200, "gameover-1", draw_gameover));
    add(centred("S_one_fall_down", 10, 60, 60, "minus-one-2", draw_minus_one));
    add(centred("S_play_sound_animation", 8, 110, 110, "speaker-1", draw_speaker_button));
    add(centred("S_newgame_lose", 1, 240, 90, "newgame-lose-1", draw_newgame_lose));
    add(centred("S_back_before_gameover", 1, 110, 110, "back-1",
                [](cairo_t* cr, int) { back_button(cr, 0); }));
    add(centred("S_back_after_gameover", 1, 110, 110, "back-glow-1",
                [](cairo_t* cr, int) { back_button(cr, 1); }));

    // Dictionary.
    add(top_left("S_bg_qamoos", 1, 720, 1280, "qamoos-bg-1", draw_qamoos_background));
    // Only the blank card is listed here. The cards with words are drawn through draw_word_card,
    // which has no recipe in this list.
    add(centred("S_ARABIC_WORD_qamoos_fake", 1, card_width, card_height, "none-1", nothing));
    add(centred("S_back_qamoos", 1, 96, 96, "nav-1",
                [](cairo_t* cr, int) { nav_button(cr, false, false); }));
    add(centred("S_next_qamoos", 1, 96, 96, "nav-1",
                [](cairo_t* cr, int) { nav_button(cr, true, false); }));
    // The down and up pictures are the ten-step forms: down points back and up points forward,
    // like the single-step pair above.
    add(centred("S_down_qamoos", 1, 96, 96, "nav-1",
                [](cairo_t* cr, int) { nav_button(cr, false, true); }));
    add(centred("S_up_qamoos", 1, 96, 96, "nav-1",
                [](cairo_t* cr, int) { nav_button(cr, true, true); }));
    return all;
}

// Draws one frame on a new, transparent surface of the recipe's size and returns it encoded as
// PNG. The frame number is passed on unchecked, so the caller has to keep it between 0 and the
// recipe's frame count minus one.
std::string render_frame(const picture_recipe& recipe, int frame) {
    const owned_surface surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, recipe.width, recipe.height));
    {
        const owned_context cr(surface);
        recipe.draw(cr, frame);
        // Cairo calls do not report failure one by one; the context keeps the first error and
        // ignores further drawing. A single check after the callback therefore covers the whole
        // frame, and the exception names the picture concerned.
        if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error(recipe.name + ": " + cairo_status_to_string(cairo_status(cr)));
    }
    // The context has already been released by the block above, so the surface is complete when it
    // is encoded.
    return png_bytes(surface);
}

}  // namespace bake
