#include "words.h"

#include <algorithm>
#include <cstdio>

namespace bake {

std::vector<word> read_words(const std::filesystem::path& file) {
    try {
        return cat::read_word_list(file);
    } catch (const cat::word_list_error& e) {
        throw input_error(e.what());
    }
}

std::string spoken_text(const word& w) {
    return std::string(cat::spelled_part(w.display_text));
}

std::string strip_name(int index, int word_count) {
    const int first = index / strip_size * strip_size;
    const int last = std::min(first + strip_size, word_count) - 1;
    char name[48];
    std::snprintf(name, sizeof name, "S_ARABIC_WORD_%03d_%03d", first, last);
    return name;
}

}  // namespace bake
