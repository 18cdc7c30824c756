// Feeds arbitrary bytes to the words.tsv reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogue/word_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        // Whatever it takes is a table the game can use: indices in order, and letters that
        // spell the display text without its trailing space.
        const auto words = cat::parse_word_list(text, "fuzz.tsv");
        for (std::size_t i = 0; i < words.size(); ++i) {
            const cat::listed_word& w = words[i];
            const std::string_view spelled = cat::spelled_part(w.display_text);
            if (w.index != static_cast<int>(i) || w.arabic.empty()) __builtin_trap();
            if (w.letter_count < cat::min_letters || w.letter_count > cat::max_letters ||
                static_cast<std::size_t>(w.letter_count) != spelled.size())
                __builtin_trap();
            for (int p = 0; p < cat::max_letters; ++p) {
                const int code = w.letters[static_cast<std::size_t>(p)];
                const int expected = p < w.letter_count ? cat::letter_code(spelled[p]) : 0;
                if (code != expected || (p < w.letter_count && (code < 1 || code > 26)))
                    __builtin_trap();
            }
        }
    } catch (const cat::word_list_error&) {
        // A refusal is an answer too.
    }
    return 0;
}
