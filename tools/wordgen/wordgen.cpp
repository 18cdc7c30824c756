// Turns catalogue/words.tsv into a constant table compiled into the game, and fails the
// build with the line number when a line breaks a catalogue rule.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/word_rules.h"

namespace {

struct Line {
    int number;
    std::string english, arabic;
};

int fail(const std::string& file, int line, const std::string& message) {
    std::cerr << file << ":" << line << ": " << message << "\n";
    return 1;
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: hijaa_wordgen words.tsv out.cpp\n";
        return 2;
    }
    const std::string file = argv[1];
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail(file, 0, "cannot read the word list");

    std::vector<Line> lines;
    std::map<std::string, int> seen;  // lower-case word -> line
    std::array<int, 8> per_length{};
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (!text.empty() && text.back() == '\r') return fail(file, number, "use Unix line ends");
        std::vector<std::string> fields;
        std::stringstream parts(text);
        std::string field;
        while (std::getline(parts, field, '\t')) fields.push_back(field);
        if (fields.size() != 3)
            return fail(file, number, "expected index, English word and Arabic, tab-separated");
        const int expected = number - 1;
        if (fields[0] != std::to_string(expected))
            return fail(file, number, "the index must be " + std::to_string(expected));
        if (auto fault = cat::display_text_fault(fields[1])) return fail(file, number, *fault);
        if (!cat::is_capitalised(fields[1]))
            return fail(
                file, number,
                "write \"" + fields[1] + "\" with a capital first letter and the rest lower case");
        if (fields[2].empty() || fields[2].front() == ' ' || fields[2].back() == ' ')
            return fail(file, number, "the Arabic translation is empty or has outer spaces");
        std::string lower = fields[1];
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (auto [it, fresh] = seen.emplace(lower, number); !fresh)
            return fail(file, number,
                        "\"" + fields[1] + "\" is already on line " + std::to_string(it->second));
        ++per_length[fields[1].size() - cat::min_letters];
        lines.push_back({number, fields[1], fields[2]});
    }
    if (static_cast<int>(lines.size()) != cat::word_count)
        return fail(file, number,
                    "the catalogue needs " + std::to_string(cat::word_count) + " words, found " +
                        std::to_string(lines.size()));
    for (int n = 0; n < 8; ++n) {
        if (per_length[n] != cat::words_per_length[n])
            return fail(file, number,
                        std::to_string(per_length[n]) + " words have " + std::to_string(n + 3) +
                            " letters; the catalogue needs " +
                            std::to_string(cat::words_per_length[n]));
    }

    std::ostringstream out;
    out << "// Generated from catalogue/words.tsv by hijaa_wordgen; do not edit.\n"
        << "#include \"catalogue/word_table.h\"\n\nnamespace cat {\n\n"
        << "const std::array<word_entry, word_count> catalogue_words = {{\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        out << "    {" << i << ", " << l.english.size() << ", {";
        for (int p = 0; p < cat::max_letters; ++p) {
            int code = p < static_cast<int>(l.english.size()) ? cat::letter_code(l.english[p]) : 0;
            out << (p ? ", " : "") << code;
        }
        out << "}, " << quoted(l.english) << ", " << quoted(l.arabic) << "},\n";
    }
    out << "}};\n\n}  // namespace cat\n";

    // Rewrite only on change, so an unchanged list rebuilds nothing.
    const std::string result = out.str();
    std::ifstream old(argv[2], std::ios::binary);
    std::stringstream previous;
    previous << old.rdbuf();
    if (old && previous.str() == result) return 0;
    std::ofstream dest(argv[2], std::ios::binary | std::ios::trunc);
    dest << result;
    return dest ? 0 : fail(argv[2], 0, "cannot write the generated table");
}
