// The reader of catalogue/words.tsv, shared by the table generator and the asset baker so
// that both accept exactly the same lists: "index<TAB>English<TAB>Arabic" a line.
#pragma once

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/word_rules.h"

namespace cat {

struct listed_word {
    int index = 0;
    std::string display_text;  // as written, with its one trailing space if it has one
    std::string arabic;
    int letter_count = 0;  // of the display text without that space
    std::array<int, max_letters> letters{};
};

// A list that breaks a rule: what() is one line, "FILE:LINE: why" (no line when the fault is
// the whole file's).
struct word_list_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the list from text; file only names it in messages. Any number of entries from one;
// a word may stand more than once, in any case of letters, with one trailing space.
std::vector<listed_word> parse_word_list(std::string_view text, const std::string& file);
std::vector<listed_word> read_word_list(const std::filesystem::path& file);

// The tab-separated fields of one line, empty ones included.
std::vector<std::string_view> tab_fields(std::string_view line);

}  // namespace cat
