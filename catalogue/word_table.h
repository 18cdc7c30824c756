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

// The frame of its strip (picture_strip) that shows index's translation.
constexpr int picture_frame(int index) {
    return index % strip_size;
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
