// The word list the word cards and pronunciations are baked from.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/word_list.h"

namespace bake {

using word = cat::listed_word;

// A bad word list: what() is one line naming the file and line.
struct input_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The list as the game's table generator reads it.
std::vector<word> read_words(const std::filesystem::path& file);

// The English as it is spoken: without the trailing space a display text may carry.
std::string spoken_text(const word& w);

}  // namespace bake
