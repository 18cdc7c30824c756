// The word list the word cards and pronunciations are baked from.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace bake {

struct word {
    int index = 0;
    std::string english;  // display text, as in the file
    std::string arabic;
};

// A bad word list: what() is one line naming the file and line.
struct input_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads "index<TAB>English<TAB>Arabic" lines, indices 0, 1, 2... in order.
std::vector<word> read_words(const std::filesystem::path& file);

// The English as it is spoken: without the trailing space a display text may carry.
std::string spoken_text(const word& w);

inline constexpr int strip_size = 100;

// The name of the picture strip holding index's card, given the list's length: full strips
// are named by their hundred, the last one by the indices it really holds.
std::string strip_name(int index, int word_count);

}  // namespace bake
