// Where a frame is drawn: pictures with their own frame, scales, angle, tint and alpha,
// text with font, colour and alignment, and plain rectangles.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/assets.h"

namespace eng {

struct Color {
    std::uint8_t r = 255, g = 255, b = 255;
    friend bool operator==(Color, Color) = default;
};

inline constexpr Color white{255, 255, 255};
inline constexpr Color black{0, 0, 0};

enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

class Canvas {
  public:
    virtual ~Canvas() = default;
    virtual void clear(Color color) = 0;
    // Tint multiplies the picture's colours: black gives a silhouette that keeps the
    // picture's own per-pixel opacity (the drop shadows).
    virtual void picture(PictureId picture, int frame, double x, double y, double xscale,
                         double yscale, double angle, Color tint, double alpha) = 0;
    virtual void text(FontId font, std::string_view text, double x, double y, HAlign halign,
                      VAlign valign, Color color, double alpha) = 0;
    virtual void rect(double x, double y, double w, double h, Color color, double alpha) = 0;
    // A hint that this picture is drawn at this scale from now on: a canvas may keep it at
    // that size rather than its own.
    virtual void keep_at_scale(PictureId, double /*scale*/) {}
    // A hint that this frame of a picture will be drawn soon, at this scale: decode it off
    // the frame path, kept at that scale as keep_at_scale() says.
    virtual void prefetch(PictureId, int, double /*scale*/) {}
    // Makes a few pictures decoded ahead ready to draw; called once a frame, drawn or not.
    virtual void prepare_ahead() {}
    // A cached layer: what is drawn between begin_layer() and end_layer() is kept, and
    // draw_layer() puts it back in one copy, in place of a clear. begin_layer() is false when
    // this canvas keeps none.
    virtual bool begin_layer() { return false; }
    virtual void end_layer() {}
    virtual void draw_layer() {}
};

// Draws nothing: logic-only runs and benchmarks.
class NullCanvas final : public Canvas {
  public:
    void clear(Color) override {}
    void picture(PictureId, int, double, double, double, double, double, Color, double) override {}
    void text(FontId, std::string_view, double, double, HAlign, VAlign, Color, double) override {}
    void rect(double, double, double, double, Color, double) override {}
};

}  // namespace eng
