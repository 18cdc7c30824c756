// Every picture the game shows, as code: one recipe per picture names its geometry and how
// to draw each frame.
#pragma once

#include <cairo.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace bake {

struct picture_recipe {
    std::string name;
    int frames = 1, width = 0, height = 0, xorig = 0, yorig = 0;
    std::array<int, 4> bbox{};  // left, top, right, bottom (exclusive)
    std::string version;        // change it when the drawing changes, so the stamp re-bakes it
    std::function<void(cairo_t*, int frame)> draw;
};

std::vector<picture_recipe> picture_recipes();

// Word cards: one frame per word of a strip, drawn from the word's Arabic.
inline constexpr int card_width = 400, card_height = 150;
inline constexpr const char* card_version = "card-3";
void draw_word_card(cairo_t* cr, const std::string& arabic);

// Draws one frame on a transparent surface of the recipe's size and returns it as PNG bytes.
std::string render_frame(const picture_recipe& recipe, int frame);

}  // namespace bake
