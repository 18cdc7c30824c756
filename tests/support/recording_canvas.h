// A canvas that remembers every call, for tests of what a frame draws.
#pragma once

#include <string>
#include <vector>

#include "engine/canvas.h"

namespace test {

// Stores canvas calls as plain values, so a test can draw a frame and then look at what was drawn.
// Each drawing call appends one DrawCall to calls, and clear empties the list, so it holds what
// was drawn since the last clear. The queries filter that list by kind of call and return copies
// in drawing order.
struct DrawCall {
    // Tells which of the fields below were filled in; the rest keep their defaults, such as
    // no_asset for the picture of a text call.
    enum class What { picture, text, rect } what = What::picture;
    eng::PictureId picture = eng::no_asset;
    int frame = 0;
    double x = 0, y = 0, xscale = 1, yscale = 1, angle = 0;
    eng::Color color;
    double alpha = 1;
    eng::FontId font = eng::no_asset;
    std::string text;
    eng::HAlign halign = eng::HAlign::left;
    eng::VAlign valign = eng::VAlign::top;
};

class RecordingCanvas final : public eng::Canvas {
  public:
    void clear(eng::Color) override { calls.clear(); }
    void picture(eng::PictureId picture, int frame, double x, double y, double xscale,
                 double yscale, double angle, eng::Color tint, double alpha) override {
        DrawCall c;
        c.what = DrawCall::What::picture;
        c.picture = picture;
        c.frame = frame;
        c.x = x;
        c.y = y;
        c.xscale = xscale;
        c.yscale = yscale;
        c.angle = angle;
        c.color = tint;
        c.alpha = alpha;
        calls.push_back(c);
    }
    void text(eng::FontId font, std::string_view text, double x, double y, eng::HAlign h,
              eng::VAlign v, eng::Color color, double alpha) override {
        DrawCall c;
        c.what = DrawCall::What::text;
        c.font = font;
        // The view need not outlive the call, so the characters are copied.
        c.text = std::string(text);
        c.x = x;
        c.y = y;
        c.halign = h;
        c.valign = v;
        c.color = color;
        c.alpha = alpha;
        calls.push_back(c);
    }
    // The size is not recorded, so a test can check a rectangle's position, color and alpha.
    void rect(double x, double y, double, double, eng::Color color, double alpha) override {
        DrawCall c;
        c.what = DrawCall::What::rect;
        c.x = x;
        c.y = y;
        c.color = color;
        c.alpha = alpha;
        calls.push_back(c);
    }

    std::vector<DrawCall> pictures_of(eng::PictureId picture) const {
        std::vector<DrawCall> out;
        for (const auto& c : calls)
            if (c.what == DrawCall::What::picture && c.picture == picture) out.push_back(c);
        return out;
    }
    std::vector<DrawCall> texts() const {
        std::vector<DrawCall> out;
        for (const auto& c : calls)
            if (c.what == DrawCall::What::text) out.push_back(c);
        return out;
    }

    std::vector<DrawCall> calls;
};

}  // namespace test
