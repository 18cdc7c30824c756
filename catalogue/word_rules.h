// The rules every catalogue word keeps, shared by the words.tsv reader and the tests that
// read the compiled table, and the stricter form this project's own list takes.
#pragma once

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace cat {

inline constexpr int word_count = 836;
inline constexpr int min_letters = 3;
inline constexpr int max_letters = 10;

// How many words of each letter count (3..10) our list holds: its content, which the tests
// check, not a rule the reader holds a list to.
inline constexpr std::array<int, 8> words_per_length = {83, 242, 192, 133, 99, 54, 21, 12};

// The word cards come a hundred to a picture strip, each strip named by the first and last
// index it holds: "S_ARABIC_WORD_000_099" .. "S_ARABIC_WORD_800_835" for the whole list. The
// game and the baker both name them here.
inline constexpr int strip_size = 100;
constexpr int strip_count(int words = word_count) {
    return (words + strip_size - 1) / strip_size;
}
inline std::string picture_strip(int index, int words = word_count) {
    const int first = index / strip_size * strip_size;
    const int last = std::min(first + strip_size, words) - 1;
    char name[48];
    std::snprintf(name, sizeof name, "S_ARABIC_WORD_%03d_%03d", first, last);
    return name;
}

// The name of index's pronunciation, "sound0" .. "sound835".
inline std::string sound_name(int index) {
    return "sound" + std::to_string(index);
}

constexpr int letter_code(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
    if (c >= 'a' && c <= 'z') return c - 'a' + 1;
    return 0;
}

constexpr char letter(int code) {
    return code >= 1 && code <= 26 ? static_cast<char>('A' + code - 1) : '?';
}

// The display text without the one trailing space a text may carry.
constexpr std::string_view spelled_part(std::string_view text) {
    if (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Why a display text cannot be a catalogue word, or nothing when it can.
inline std::optional<std::string> display_text_fault(std::string_view text) {
    std::string_view word = spelled_part(text);
    if (word.empty()) return "the English word is empty";
    for (char c : word)
        if (letter_code(c) == 0)
            return "the English word \"" + std::string(text) +
                   "\" may hold only the letters A-Z and a-z";
    if (static_cast<int>(word.size()) < min_letters || static_cast<int>(word.size()) > max_letters)
        return "the English word \"" + std::string(text) + "\" must have 3 to 10 letters";
    return std::nullopt;
}

// The form this catalogue's own words take: a capital, then lower case, no trailing space.
inline bool is_capitalised(std::string_view text) {
    if (text.empty() || text.front() < 'A' || text.front() > 'Z') return false;
    for (char c : text.substr(1))
        if (c < 'a' || c > 'z') return false;
    return true;
}

}  // namespace cat
