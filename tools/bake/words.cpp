#include "words.h"

#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace bake {

namespace {

[[noreturn]] void fail(const std::filesystem::path& file, int line, const std::string& why) {
    throw input_error(file.string() + ":" + std::to_string(line) + ": " + why);
}

bool blank(const std::string& s) {
    return s.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

std::vector<word> read_words(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw input_error(file.string() + ": cannot read the word list");
    std::vector<word> words;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
            fail(file, line, "not valid UTF-8");
        if (!text.empty() && text.back() == '\r') fail(file, line, "use Unix line ends");
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (;;) {
            std::size_t tab = text.find('\t', start);
            fields.push_back(text.substr(start, tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        if (fields.size() != 3)
            fail(file, line, "expected index, English and Arabic separated by tabs");
        const int expected = static_cast<int>(words.size());
        if (fields[0] != std::to_string(expected))
            fail(file, line, "the index must be " + std::to_string(expected));
        if (blank(fields[1])) fail(file, line, "the English word is empty");
        if (blank(fields[2])) fail(file, line, "the Arabic translation is empty");
        words.push_back({expected, fields[1], fields[2]});
    }
    if (in.bad()) throw input_error(file.string() + ": cannot read the word list");
    if (words.empty()) throw input_error(file.string() + ": the word list is empty");
    return words;
}

std::string spoken_text(const word& w) {
    std::string s = w.english;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string strip_name(int index, int word_count) {
    const int first = index / strip_size * strip_size;
    const int last = std::min(first + strip_size, word_count) - 1;
    char name[48];
    std::snprintf(name, sizeof name, "S_ARABIC_WORD_%03d_%03d", first, last);
    return name;
}

}  // namespace bake
