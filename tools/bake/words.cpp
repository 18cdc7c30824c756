/*
 * Delegates list parsing and text trimming to the catalogue code, translating its list errors.
 */
#include "words.h"

#include <algorithm>
#include <cstdio>

namespace bake {

std::vector<word> read_words(const std::filesystem::path& file) {
    try {
        return cat::read_word_list(file);
    } catch (const cat::word_list_error& e) {
        // Only the message carries over; other exception types pass through.
        throw input_error(e.what());
    }
}

std::string spoken_text(const word& w) {
    return std::string(cat::spelled_part(w.display_text));
}

}  // namespace bake
