// The dictionary's page model: the catalogue ten words to a page, the last page holding
// what is left (six words on page 84), and the names of the per-row kinds.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "catalogue/word_rules.h"
#include "engine/world.h"
#include "shell/global_state.h"

namespace dict {

inline constexpr int rows_per_page = 10;
// The four page buttons lead to four pages; a page asks to have all their cards decoded
// before a turn (the canvas keeps that many waiting).
inline constexpr int pages_one_turn = 4;
inline constexpr int cards_asked_ahead = pages_one_turn * rows_per_page;
inline constexpr int last_page = (cat::word_count + rows_per_page - 1) / rows_per_page;

constexpr int first_word(int page) {
    return (page - 1) * rows_per_page;
}
constexpr int rows_on_page(int page) {
    return std::clamp(cat::word_count - first_word(page), 0, rows_per_page);
}

inline int shown_page(const shell::global_state& g) {
    return static_cast<int>(std::lround(g.qamoospage));
}

inline std::string row_kind(int row) {
    return "O_ARABIC_WORD_qamoos_" + std::to_string(row);
}
inline std::string passive_row_kind(int row) {
    return "O_ARABIC_WORD_qamoos_fake_" + std::to_string(row);
}
inline std::string speaker_kind(int row) {
    return "O_play_soundzz_" + std::to_string(row);
}

// The ids of the three per-row families, looked up once at install.
struct RowKinds {
    std::array<eng::KindId, rows_per_page> active{}, passive{}, speaker{};
};

}  // namespace dict
