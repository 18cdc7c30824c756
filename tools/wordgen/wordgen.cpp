// Turns catalogue/words.tsv into a constant table compiled into the game, and fails the
// build with the line number when a line breaks a catalogue rule.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/word_list.h"

namespace {

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            // Octal, not hex: a hex escape would swallow a letter that follows it.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string table_source(const std::vector<cat::listed_word>& words) {
    std::ostringstream out;
    out << "// Generated from catalogue/words.tsv by hijaa_wordgen; do not edit.\n"
        << "#include \"catalogue/word_table.h\"\n\nnamespace cat {\n\n"
        << "const std::array<word_entry, word_count> catalogue_words = {{\n";
    for (const cat::listed_word& w : words) {
        out << "    {" << w.index << ", " << w.letter_count << ", {";
        for (int p = 0; p < cat::max_letters; ++p) out << (p ? ", " : "") << w.letters[p];
        out << "}, " << quoted(w.display_text) << ", " << quoted(w.arabic) << "},\n";
    }
    out << "}};\n\n}  // namespace cat\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: hijaa_wordgen words.tsv out.cpp\n";
        return 2;
    }
    std::vector<cat::listed_word> words;
    try {
        words = cat::read_word_list(argv[1]);
    } catch (const cat::word_list_error& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    // The game's table, its picture strips and its word draws are sized for this many.
    if (static_cast<int>(words.size()) != cat::word_count) {
        std::cerr << argv[1] << ": the catalogue needs " << cat::word_count << " words, found "
                  << words.size() << "\n";
        return 1;
    }

    // Rewrite only on change, so an unchanged list rebuilds nothing.
    const std::string result = table_source(words);
    std::ifstream old(argv[2], std::ios::binary);
    std::stringstream previous;
    previous << old.rdbuf();
    if (old && previous.str() == result) return 0;
    std::ofstream dest(argv[2], std::ios::binary | std::ios::trunc);
    dest << result;
    if (dest) return 0;
    std::cerr << argv[2] << ": cannot write the generated table\n";
    return 1;
}
