// Where the dictionary's entities stand on room_qamoos (720 × 1280): each row one line,
// the Arabic card at the right, the English word in the middle, the speaker at the left;
// the page buttons flank the page number in the top bar.
#pragma once

#include <array>

#include "dictionary/pages.h"

namespace dict::layout {

// Centre of each row's text; the card and the speaker share it.
inline constexpr std::array<double, rows_per_page> row_y = {280, 384, 487,  588,  696,
                                                            800, 907, 1013, 1119, 1225};
inline constexpr double text_x = 320;
inline constexpr double text_shadow = 3;

inline constexpr double card_x = 590, card_scale = 0.55;
inline constexpr double card_shadow = 3, card_shadow_alpha = 0.2;

inline constexpr double speaker_x = 70, speaker_scale = 0.7;

inline constexpr double page_number_x = 380, page_number_top = 88;
inline constexpr double page_button_y = 118;

// Smaller depths in front: the buttons over the texts over the cards.
inline constexpr int depth_cards = 0, depth_texts = -1, depth_buttons = -2;

}  // namespace dict::layout
