// Where a frame is drawn: pictures with their own frame, scales, angle, tint and alpha,
// text with font, colour and alignment, and plain rectangles.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/assets.h"

namespace plat {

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
    virtual void picture(eng::PictureId picture, int frame, double x, double y, double xscale,
                         double yscale, double angle, Color tint, double alpha) = 0;
    virtual void text(eng::FontId font, std::string_view text, double x, double y, HAlign halign,
                      VAlign valign, Color color, double alpha) = 0;
    virtual void rect(double x, double y, double w, double h, Color color, double alpha) = 0;
    // A hint that this frame of a picture will be drawn soon: decode it off the frame path.
    virtual void prefetch(eng::PictureId, int) {}
};

// Draws nothing: logic-only runs and benchmarks.
class NullCanvas final : public Canvas {
  public:
    void clear(Color) override {}
    void picture(eng::PictureId, int, double, double, double, double, double, Color,
                 double) override {}
    void text(eng::FontId, std::string_view, double, double, HAlign, VAlign, Color,
              double) override {}
    void rect(double, double, double, double, Color, double) override {}
};

}  // namespace plat
