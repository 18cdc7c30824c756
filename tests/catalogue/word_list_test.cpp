// The words.tsv reader that the table generator and the baker share: every form the table's
// rules allow, and a one-line refusal naming the line for anything else.
#include "catalogue/word_list.h"

#include <gtest/gtest.h>

namespace {

// Spells the stored codes as text, with a dot for each zero, so a stray code after the word's end
// shows up as well: codes 2, 15, 15, 11 and six zeros give "BOOK......".
std::string letters_of(const cat::listed_word& w) {
    std::string s;
    for (int p = 0; p < cat::max_letters; ++p) s += w.letters[p] ? cat::letter(w.letters[p]) : '.';
    return s;
}

// The last line has no line end and still counts as an entry. A trailing space stays in
// display_text but is left out of the count, so "Dictionary " has 10 letters and just fits.
TEST(WordList, TakesLowerCaseATrailingSpaceAndAWordTwice) {
    const std::vector<cat::listed_word> words = cat::parse_word_list(
        "0\tbook\tكتاب\n1\tBook \tكتاب\n2\tDictionary \tقاموس\n3\tCat\tقطة\n4\tCat\tقطة",
        "words.tsv");
    struct expected {
        const char* display_text;
        int count;
        const char* letters;
    };
    const expected entries[] = {
        {"book", 4, "BOOK......"}, {"Book ", 4, "BOOK......"}, {"Dictionary ", 10, "DICTIONARY"},
        {"Cat", 3, "CAT......."},  {"Cat", 3, "CAT......."},
    };
    ASSERT_EQ(words.size(), std::size(entries));
    for (std::size_t i = 0; i < words.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(words[i].index, static_cast<int>(i));
        EXPECT_EQ(words[i].display_text, entries[i].display_text);
        EXPECT_EQ(words[i].letter_count, entries[i].count);
        EXPECT_EQ(letters_of(words[i]), entries[i].letters);
    }
    EXPECT_EQ(words[2].arabic, "قاموس");
}

// One broken line and a piece of the message it has to bring; what also becomes the test's name,
// so it has to be unique and made of letters, digits and underscores.
struct Refusal {
    const char* what;
    std::string line;  // stands as line 2, where index 1 belongs
    const char* message;
};

class WordListRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(WordListRefusal, NamesTheLineAndTheFault) {
    const Refusal c = GetParam();
    const std::string text = "0\tHorse\tحصان\n" + c.line + "\n2\tCity\tمدينة\n";
    try {
        cat::parse_word_list(text, "list.tsv");
        FAIL() << "taken";
    } catch (const cat::word_list_error& e) {
        const std::string what = e.what();
        // Searching backwards from position 0 matches only at the very start, which makes this a
        // prefix check.
        EXPECT_EQ(what.rfind("list.tsv:2: ", 0), 0u) << what;
        EXPECT_NE(what.find(c.message), std::string::npos) << what;
        EXPECT_EQ(what.find('\n'), std::string::npos) << what;
    }
}

// An index is its line number less one, written without padding, so "01" is refused although it
// equals 1. In the UTF-8 cases, d9 opens a two-byte character that never ends, ed a0 80 encodes
// the surrogate U+D800, and c0 af is a two-byte spelling of the slash.
INSTANTIATE_TEST_SUITE_P(
    Faults, WordListRefusal,
    ::testing::Values(Refusal{"trailing_tab", "1\tBook\tكتاب\t", "a tab after the Arabic"},
                      Refusal{"two_fields", "1\tBook", "tab-separated"},
                      Refusal{"blank", "", "tab-separated"},
                      Refusal{"index", "2\tBook\tكتاب", "index must be 1"},
                      Refusal{"padded_index", "01\tBook\tكتاب", "index must be 1"},
                      Refusal{"two_spaces", "1\tBook  \tكتاب", "only the letters"},
                      Refusal{"leading_space", "1\t Book\tكتاب", "only the letters"},
                      Refusal{"inner_space", "1\tIce cream\tمثلجات", "only the letters"},
                      Refusal{"hyphen", "1\tWell-done\tجيد", "only the letters"},
                      Refusal{"apostrophe", "1\tDon't\tلا", "only the letters"},
                      Refusal{"two_letters", "1\tGo\tاذهب", "3 to 10 letters"},
                      Refusal{"eleven_letters", "1\tInformation\tمعلومات", "3 to 10 letters"},
                      Refusal{"eleven_with_space", "1\tInformation \tمعلومات", "3 to 10 letters"},
                      Refusal{"no_arabic", "1\tBook\t", "Arabic translation is empty"},
                      Refusal{"spaced_arabic", "1\tBook\t كتاب", "spaces around"},
                      Refusal{"cut_utf8", "1\tBook\t\xd9", "UTF-8"},
                      Refusal{"surrogate", "1\tBook\t\xed\xa0\x80", "UTF-8"},
                      Refusal{"overlong", "1\tBook\t\xc0\xaf", "UTF-8"},
                      Refusal{"windows_line_end", "1\tBook\tكتاب\r", "Unix line ends"}),
    [](const auto& info) { return std::string(info.param.what); });

// No single line is at fault here, so the message carries the file name without a line number.
TEST(WordList, AnEmptyListIsRefusedAsAWhole) {
    try {
        cat::parse_word_list("", "list.tsv");
        FAIL() << "taken";
    } catch (const cat::word_list_error& e) {
        EXPECT_STREQ(e.what(), "list.tsv: the word list is empty");
    }
}

}  // namespace
