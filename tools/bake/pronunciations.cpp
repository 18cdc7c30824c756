/*
 * Turns a tab-separated table into a map from word index to replacement phones, refusing the whole
 * table at the first bad line. The checks on a line run in a set order: the index must be in range
 * before the word list is looked up with it, and phones_fault then judges the phones. Blank and
 * comment lines still count, so errors name the line an editor shows.
 */
#include "pronunciations.h"

#include <charconv>
#include <fstream>

#include "speech.h"

namespace bake {

namespace {

int whole_number(std::string_view s) {
    // Stays -1 when nothing parses or the number overflows, and "12x" is refused because end stops
    // short of the text. "-5" does come through as -5, which the caller's range check rejects.
    int n = -1;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), n);
    return error == std::errc() && end == s.data() + s.size() ? n : -1;
}

}  // namespace

std::map<int, std::string> read_pronunciations(const std::filesystem::path& file,
                                               const std::vector<word>& words) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw input_error(file.string() + ": cannot read the pronunciations");
    std::map<int, std::string> phones;
    std::map<int, int> line_of;
    int line = 0;
    auto fail = [&](const std::string& why) {
        throw input_error(file.string() + ":" + std::to_string(line) + ": " + why);
    };
    for (std::string text; std::getline(in, text);) {
        ++line;
        if (!text.empty() && text.back() == '\r') fail("use Unix line ends");
        if (text.empty() || text.front() == '#') continue;
        const std::vector<std::string_view> f = cat::tab_fields(text);
        if (f.size() != 4 || f[3].empty())
            fail("expected index, English, phones and the sense they give, tab-separated");
        const int index = whole_number(f[0]);
        if (index < 0 || index >= static_cast<int>(words.size()))
            fail("no word has the index \"" + std::string(f[0]) + "\"");
        const std::string listed = spoken_text(words[static_cast<std::size_t>(index)]);
        const std::string number = std::to_string(index), phone_text(f[2]);
        if (f[1] != listed)
            fail("word " + number + " is \"" + listed + "\", not \"" + std::string(f[1]) + "\"");
        if (auto fault = phones_fault(phone_text)) fail(*fault);
        // For a repeated index emplace keeps the first entry, so at->second is the earlier line.
        if (auto [at, fresh] = line_of.emplace(index, line); !fresh)
            fail("word " + number + " already has phones on line " + std::to_string(at->second));
        phones[index] = phone_text;
    }
    if (in.bad()) throw input_error(file.string() + ": cannot read the pronunciations");
    return phones;
}

}  // namespace bake
