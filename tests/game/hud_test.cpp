// The falling minus one and the help count it comes from never cover each other, whatever
// the count's width: measured with the real font, over the minus one's whole fall.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "tests/game/play.h"
#include "tests/support/recording_canvas.h"

namespace {

using test::Play;

struct Extent {
    double left, top, right, bottom;
};

// The comparisons are strict, so boxes that only share an edge do not overlap: a box from 0 to 10
// beside one from 10 to 20 fails at b.left < a.right.
bool overlap(const Extent& a, const Extent& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Where a text stands on the screen, with its alignment, in the font the game draws it in.
Extent text_extent(const ctx::Context& ctx, const test::DrawCall& t) {
    const eng::FontInfo& info = ctx.assets.font_info(t.font);
    if (!TTF_WasInit()) TTF_Init();
    TTF_Font* font = TTF_OpenFont((ctx.assets.root + "/" + info.file).c_str(), info.size);
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns an Extent.
    EXPECT_NE(font, nullptr) << TTF_GetError();
    int w = 0, h = 0;
    if (font) TTF_SizeUTF8(font, t.text.c_str(), &w, &h);
    TTF_CloseFont(font);
    double left = t.halign == eng::HAlign::left    ? t.x
                  : t.halign == eng::HAlign::right ? t.x - w
                                                   : t.x - w / 2.0;
    double top = t.valign == eng::VAlign::top      ? t.y
                 : t.valign == eng::VAlign::bottom ? t.y - h
                                                   : t.y - h / 2.0;
    return {left, top, left + w, top + h};
}

// The box is taken relative to the picture's origin and then scaled: with x 100, bbox.left 2,
// xorig 10 and xscale 0.5 the left side is 100 + (2 - 10) * 0.5 = 96. A negative scale would swap
// the sides.
Extent picture_extent(const ctx::Context& ctx, const test::DrawCall& c) {
    const eng::PictureInfo& p = ctx.assets.picture_info(c.picture);
    return {c.x + (p.bbox.left - p.xorig) * c.xscale, c.y + (p.bbox.top - p.yorig) * c.yscale,
            c.x + (p.bbox.right - p.xorig) * c.xscale, c.y + (p.bbox.bottom - p.yorig) * c.yscale};
}

class MinusOne : public ::testing::TestWithParam<int> {};

TEST_P(MinusOne, NeverCoversTheHelpCount) {
    const int count_after = GetParam();
    // The help costs one point, so starting one higher leaves the wanted count on the screen while
    // the minus one falls.
    Play p(test::word_horse, count_after + 1);
    p.press("O_help");
    const std::string count = std::to_string(count_after);
    const eng::PictureId minus = p.rig.context().pic("S_one_fall_down");
    int frames_seen = 0;
    for (; p.has("O_one_fall_down"); p.rig.run(1), ++frames_seen) {
        test::RecordingCanvas canvas;
        p.rig.world().draw(canvas);
        std::optional<Extent> text;
        for (const auto& t : canvas.texts())
            if (t.text == count) text = text_extent(p.rig.context(), t);
        ASSERT_TRUE(text) << "the count " << count << " is not drawn";
        for (const auto& c : canvas.pictures_of(minus))
            EXPECT_FALSE(overlap(*text, picture_extent(p.rig.context(), c)))
                << "count " << count << ", " << frames_seen << " frames after the help";
    }
    // Without this the test would pass on an empty loop, should the minus one never appear.
    EXPECT_GT(frames_seen, 20);
}

// The counts have one, two and three digits, since a wider number takes more room beside the minus
// one.
INSTANTIATE_TEST_SUITE_P(Counts, MinusOne, ::testing::Values(0, 9, 12, 15, 99, 100, 999));

}  // namespace
