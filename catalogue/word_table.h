// The catalogue of words the game teaches: letters, letter count, display text and Arabic
// translation by word index, and the picture and sound each index names.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/word_rules.h"

namespace cat {

struct word_entry {
    int index = 0;
    int letter_count = 0;
    std::array<int, max_letters> letters{};  // letter codes, the first letter_count used
    std::string_view display_text;
    std::string_view arabic;
};

inline constexpr int strip_size = 100;
inline constexpr std::array<std::string_view, 9> picture_strips = {
    "S_ARABIC_WORD_000_099", "S_ARABIC_WORD_100_199", "S_ARABIC_WORD_200_299",
    "S_ARABIC_WORD_300_399", "S_ARABIC_WORD_400_499", "S_ARABIC_WORD_500_599",
    "S_ARABIC_WORD_600_699", "S_ARABIC_WORD_700_799", "S_ARABIC_WORD_800_835"};

// The strip and frame that show index's translation, and the name of its pronunciation.
constexpr std::string_view picture_strip(int index) {
    return picture_strips.at(index / strip_size);
}
constexpr int picture_frame(int index) {
    return index % strip_size;
}
inline std::string sound_name(int index) {
    return "sound" + std::to_string(index);
}

class word_table {
  public:
    constexpr explicit word_table(std::span<const word_entry> entries) : entries_(entries) {}
    // The entry of a word index, or none for a number outside the table (or not whole).
    const word_entry* entry(double index) const;
    int size() const { return static_cast<int>(entries_.size()); }
    std::span<const word_entry> entries() const { return entries_; }

  private:
    std::span<const word_entry> entries_;
};

extern const std::array<word_entry, word_count> catalogue_words;

// The game's own table, compiled from catalogue/words.tsv.
const word_table& catalogue();

}  // namespace cat
