/*
 * Reads a word list whole, splits it at line feeds and turns each line into an entry once
 * line_fault has passed it. The first fault throws, so a caller gets a complete list or none. An
 * entry's index is its position, counted from 0.
 */
#include "catalogue/word_list.h"

#include <fstream>
#include <sstream>

namespace cat {

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool valid_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra;
        unsigned low = 0x80, high = 0xbf;  // the range of the byte after the lead
        if (c < 0x80) {
            extra = 0;
        } else if (c >= 0xc2 && c <= 0xdf) {
            extra = 1;
        } else if (c >= 0xe0 && c <= 0xef) {
            extra = 2;
            // These four leads narrow the second byte: E0 80 and F0 80 would begin overlong forms,
            // ED A0 a surrogate, and F4 90 a value past U+10FFFF.
            if (c == 0xe0) low = 0xa0;
            if (c == 0xed) high = 0x9f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            extra = 3;
            if (c == 0xf0) low = 0x90;
            if (c == 0xf4) high = 0x8f;
        } else {
            return false;
        }
        // The lead itself is counted in the remainder, so three-byte text cut after two bytes
        // gives 2 <= 2 and fails before the loop can read past the end.
        if (s.size() - i <= static_cast<std::size_t>(extra)) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xbf)) return false;
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// Why one line cannot be entry `index`, or an empty text when it can.
std::string line_fault(std::string_view line, int index) {
    if (!line.empty() && line.back() == '\r') return "use Unix line ends";
    if (!valid_utf8(line)) return "not valid UTF-8";
    const std::vector<std::string_view> fields = tab_fields(line);
    // Tested before the general count to give a closer message: a trailing tab makes a fourth,
    // empty field.
    if (fields.size() == 4 && fields[3].empty()) return "a tab after the Arabic";
    if (fields.size() != 3) return "expected index, English and Arabic, tab-separated";
    // Compared as text, so "07" is refused where 7 is due.
    if (fields[0] != std::to_string(index)) return "the index must be " + std::to_string(index);
    if (auto fault = display_text_fault(fields[1])) return *fault;
    const std::string_view arabic = fields[2];
    if (arabic.empty()) return "the Arabic translation is empty";
    if (arabic.front() == ' ' || arabic.back() == ' ')
        return "the Arabic translation has spaces around it";
    return {};
}

// Only for a line that line_fault has passed, as the fields are used without a count check. For
// "cat " the display text keeps its space, letter_count is 3 and the remaining letters stay 0.
listed_word entry_of(std::string_view line, int index) {
    const std::vector<std::string_view> fields = tab_fields(line);
    listed_word w;
    w.index = index;
    w.display_text = fields[1];
    w.arabic = fields[2];
    const std::string_view spelled = spelled_part(fields[1]);
    w.letter_count = static_cast<int>(spelled.size());
    for (std::size_t p = 0; p < spelled.size(); ++p) w.letters[p] = letter_code(spelled[p]);
    return w;
}

}  // namespace

std::vector<listed_word> parse_word_list(std::string_view text, const std::string& file) {
    std::vector<listed_word> words;
    int line_number = 0;
    while (!text.empty()) {
        ++line_number;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // Without a final line feed end is npos, and end + 1 would wrap to 0 and repeat the line
        // for ever. A final line feed adds no empty line, but a blank line elsewhere is a fault.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const int index = static_cast<int>(words.size());
        if (std::string fault = line_fault(line, index); !fault.empty())
            throw word_list_error(file + ":" + std::to_string(line_number) + ": " + fault);
        words.push_back(entry_of(line, index));
    }
    if (words.empty()) throw word_list_error(file + ": the word list is empty");
    return words;
}

// The views point into the caller's text, which must outlive them. An empty line gives one empty
// field.
std::vector<std::string_view> tab_fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

std::vector<listed_word> read_word_list(const std::filesystem::path& file) {
    // Binary mode leaves carriage returns in place for line_fault to find.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw word_list_error(file.string() + ": cannot read the word list");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw word_list_error(file.string() + ": cannot read the word list");
    return parse_word_list(text.str(), file.string());
}

}  // namespace cat
