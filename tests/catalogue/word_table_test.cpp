// The catalogue: every word keeps the rules, the lookups give each index its own entry,
// picture and sound, and load_word copies exactly the word's letters.
#include "catalogue/word_table.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <set>

#include "catalogue/install.h"
#include "tests/support/rig.h"

namespace {

TEST(WordTable, EveryEntryKeepsTheRulesAndTheLengthsAddUp) {
    const cat::word_table& table = cat::catalogue();
    ASSERT_EQ(table.size(), 836);
    std::array<int, 8> per_length{};
    std::set<std::string> seen;
    for (int i = 0; i < table.size(); ++i) {
        const cat::word_entry& e = *table.entry(i);
        SCOPED_TRACE(std::string(e.display_text));
        EXPECT_EQ(e.index, i);
        EXPECT_FALSE(cat::display_text_fault(e.display_text).has_value());
        EXPECT_TRUE(cat::is_capitalised(e.display_text));
        ASSERT_GE(e.letter_count, 3);
        ASSERT_LE(e.letter_count, 10);
        std::string_view spelled = cat::spelled_part(e.display_text);
        ASSERT_EQ(static_cast<int>(spelled.size()), e.letter_count);
        for (int p = 0; p < 10; ++p) {
            int expected = p < e.letter_count ? cat::letter_code(spelled[p]) : 0;
            EXPECT_EQ(e.letters[p], expected) << p;
        }
        EXPECT_FALSE(e.arabic.empty());
        std::string lower(spelled);
        for (char& c : lower) c = static_cast<char>(std::tolower(c));
        EXPECT_TRUE(seen.insert(lower).second) << "twice";
        ++per_length[e.letter_count - 3];
    }
    EXPECT_EQ(per_length, cat::words_per_length);
}

struct EdgeCase {
    double index;
    bool exists;
    const char* strip;
    int frame;
};

class IndexEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(IndexEdges, EachIndexHasItsOwnPictureAndSound) {
    const EdgeCase c = GetParam();
    const cat::word_entry* e = cat::catalogue().entry(c.index);
    ASSERT_EQ(e != nullptr, c.exists);
    if (!c.exists) return;
    const int i = static_cast<int>(c.index);
    EXPECT_EQ(e->index, i);
    EXPECT_EQ(cat::picture_strip(i), c.strip);
    EXPECT_EQ(cat::picture_frame(i), c.frame);
    EXPECT_EQ(cat::sound_name(i), "sound" + std::to_string(i));
    EXPECT_TRUE(test::baked_assets().has_sound(cat::sound_name(i)));
    EXPECT_GT(test::baked_assets().picture_info(test::baked_assets().picture(c.strip)).frames,
              c.frame);
}

INSTANTIATE_TEST_SUITE_P(Edges, IndexEdges,
                         ::testing::Values(EdgeCase{0, true, "S_ARABIC_WORD_000_099", 0},
                                           EdgeCase{99, true, "S_ARABIC_WORD_000_099", 99},
                                           EdgeCase{100, true, "S_ARABIC_WORD_100_199", 0},
                                           EdgeCase{799, true, "S_ARABIC_WORD_700_799", 99},
                                           EdgeCase{800, true, "S_ARABIC_WORD_800_835", 0},
                                           EdgeCase{835, true, "S_ARABIC_WORD_800_835", 35},
                                           EdgeCase{836, false, "", 0}, EdgeCase{-1, false, "", 0},
                                           EdgeCase{4.5, false, "", 0}));

TEST(WordTable, LetterCodesAndLettersStandForEachOther) {
    for (int code = 1; code <= 26; ++code) {
        EXPECT_EQ(cat::letter_code(cat::letter(code)), code);
        EXPECT_EQ(cat::letter_code(static_cast<char>(std::tolower(cat::letter(code)))), code);
    }
    EXPECT_EQ(cat::letter(1), 'A');
    EXPECT_EQ(cat::letter(26), 'Z');
    EXPECT_EQ(cat::letter_code(' '), 0);
}

// A small table shaped like an old content file: a word with a trailing space and one word
// under two indices. The index is the only key, and the stored text is kept as it is.
TEST(WordTable, AFixtureWithATrailingSpaceAndATwiceStoredWord) {
    const std::array<cat::word_entry, 3> entries = {{
        {0, 4, {2, 15, 15, 11}, "Book ", "كتاب"},
        {1, 3, {3, 1, 20}, "Cat", "قطة"},
        {2, 3, {3, 1, 20}, "Cat", "قطة"},
    }};
    cat::word_table table(entries);
    EXPECT_EQ(table.entry(0)->display_text, "Book ");
    EXPECT_FALSE(cat::display_text_fault(table.entry(0)->display_text).has_value());
    EXPECT_EQ(cat::spelled_part(table.entry(0)->display_text), "Book");
    EXPECT_EQ(table.entry(1)->index, 1);
    EXPECT_EQ(table.entry(2)->index, 2);
    EXPECT_EQ(cat::sound_name(table.entry(2)->index), "sound2");
    EXPECT_EQ(table.entry(3), nullptr);
}

TEST(LoadWord, AShortWordAfterALongOneLeavesTheHigherPositions) {
    test::Rig r;
    const int dictionary = 81, big = 6;
    cat::load_word(r.game(), dictionary);
    cat::load_word(r.game(), big);
    const std::string left = "DICTIONARY", now = "BIG";
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(r.g().right[i], cat::letter_code(now[i - 1]));
    for (int i = 4; i <= 10; ++i) EXPECT_EQ(r.g().right[i], cat::letter_code(left[i - 1]));
    EXPECT_EQ(r.game().assets.sound_info(*r.g().playthissound).name, "sound6");
}

TEST(LoadWord, ANumberWithoutAnEntryChangesNothing) {
    test::Rig r;
    cat::load_word(r.game(), 5);
    const auto before = r.g().right[1];
    const auto sound = r.g().playthissound;
    for (double bad : {836.0, -1.0, 1e9, 2.5}) cat::load_word(r.game(), bad);
    EXPECT_EQ(r.g().right[1], before);
    EXPECT_EQ(r.g().playthissound, sound);
}

TEST(LoadWord, TheGameScreensLookupRunsAtEveryStart) {
    test::Rig r;
    r.run_to(172);
    for (int word : {81, 6, 835}) {
        r.g().word = word;
        r.enter("room_game");
        EXPECT_EQ(r.game().assets.sound_info(*r.g().playthissound).name,
                  "sound" + std::to_string(word));
        EXPECT_EQ(r.g().right[1], cat::catalogue().entry(word)->letters[0]);
    }
}

// The build refuses a broken word list, naming the line.
struct BrokenList {
    const char* name;
    std::string line;  // replaces line 3 of the real list
    const char* message;
};

class WordListCheck : public ::testing::TestWithParam<BrokenList> {};

TEST_P(WordListCheck, TheGeneratorNamesTheLine) {
    const BrokenList c = GetParam();
    std::ifstream in(HIJAA_SOURCE_DIR "/catalogue/words.tsv");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    lines[2] = c.line;
    const std::string dir = ::testing::TempDir();
    const std::string words = dir + "/broken_" + c.name + ".tsv";
    std::ofstream out(words);
    for (const auto& l : lines) out << l << '\n';
    out.close();
    const std::string cmd = std::string(HIJAA_WORDGEN) + " " + words + " " + dir + "/out.cpp 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    std::string output;
    char buf[512];
    while (fgets(buf, sizeof buf, pipe)) output += buf;
    int status = pclose(pipe);
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(output.find(words + ":3:"), std::string::npos) << output;
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WordListCheck,
    ::testing::Values(BrokenList{"index", "7\tWalk\tمشي", "index must be 2"},
                      BrokenList{"digit", "2\tWa1k\tمشي", "only the letters"},
                      BrokenList{"short", "2\tWa\tمشي", "3 to 10 letters"},
                      BrokenList{"case", "2\twalk\tمشي", "capital first letter"},
                      BrokenList{"fields", "2\tWalk", "tab-separated"},
                      BrokenList{"twice", "2\tHorse\tحصان", "already on line 1"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
