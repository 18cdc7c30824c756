// Phones that replace the voice's own reading of a word: for the words whose Arabic picks
// one reading of an English heteronym ("Close" as in closing, not as in near).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "words.h"

namespace bake {

// Reads "index<TAB>English<TAB>phones<TAB>sense" lines ('#' starts a comment line) and checks
// each against the word list and the voice's phones. Throws input_error naming the line.
std::map<int, std::string> read_pronunciations(const std::filesystem::path& file,
                                               const std::vector<word>& words);

}  // namespace bake
