// The catalogue: every word keeps the rules, the lookups give each index its own entry,
// picture and sound, and load_word copies exactly the word's letters.
#include "catalogue/word_table.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>

#include "catalogue/install.h"
#include "tests/support/rig.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(WordTable, EveryEntryKeepsTheRules) {
    const cat::word_table& table = cat::catalogue();
    // Fatal, because the tests of the last strip and of the first number without an entry are
    // built on this size.
    ASSERT_EQ(table.size(), 836);
    for (int i = 0; i < table.size(); ++i) {
        const cat::word_entry& e = *table.entry(i);
        SCOPED_TRACE(std::string(e.display_text));
        EXPECT_EQ(e.index, i);
        EXPECT_FALSE(cat::display_text_fault(e.display_text).has_value());
        // The bounds and the size check after them are fatal because the loop below reads
        // spelled[p] for each p under letter_count.
        ASSERT_GE(e.letter_count, 3);
        ASSERT_LE(e.letter_count, 10);
        std::string_view spelled = cat::spelled_part(e.display_text);
        ASSERT_EQ(static_cast<int>(spelled.size()), e.letter_count);
        for (int p = 0; p < 10; ++p) {
            // Positions past the word must hold 0: Horse is 8, 15, 18, 19, 5 and then five zeros.
            int expected = p < e.letter_count ? cat::letter_code(spelled[p]) : 0;
            EXPECT_EQ(e.letters[p], expected) << p;
        }
        EXPECT_FALSE(e.arabic.empty());
    }
}

// The table's rules allow lower case, a trailing space and a word twice; this catalogue's
// own list is stricter, and holds its words in these numbers by length.
TEST(WordTable, OurListIsCapitalisedHasNoWordTwiceAndTheLengthsAddUp) {
    const cat::word_table& table = cat::catalogue();
    // One counter for each length from 3 to 10, at the length less 3, so a ten-letter word is
    // counted in the last one, 7.
    std::array<int, 8> per_length{};
    std::map<std::string, int> seen;
    for (const cat::word_entry& e : table.entries()) {
        SCOPED_TRACE(std::string(e.display_text));
        EXPECT_TRUE(cat::is_capitalised(e.display_text)) << "capital first, then lower case";
        // Compared without the trailing space and in lower case, so "Milk " and "milk" would count
        // as the same word.
        std::string lower(cat::spelled_part(e.display_text));
        for (char& c : lower) c = static_cast<char>(std::tolower(c));
        // When the word is already there, emplace keeps the old pair, so at->second is the index
        // of its first use.
        const auto [at, fresh] = seen.emplace(lower, e.index);
        EXPECT_TRUE(fresh) << "also at index " << at->second;
        ++per_length[static_cast<std::size_t>(e.letter_count - 3)];
    }
    EXPECT_EQ(per_length, cat::words_per_length);
}

// The index is a double because the lookup takes one, so fractions can be tried as well. Where
// exists is false, strip and frame are not looked at.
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
    // Once this holds and exists is true, e is not null, so the lines below may use it.
    ASSERT_EQ(e != nullptr, c.exists);
    if (!c.exists) return;
    const int i = static_cast<int>(c.index);
    EXPECT_EQ(e->index, i);
    EXPECT_EQ(cat::picture_strip(i), c.strip);
    EXPECT_EQ(cat::picture_frame(i), c.frame);
    EXPECT_EQ(cat::sound_name(i), "sound" + std::to_string(i));
    EXPECT_TRUE(test::baked_assets().has_sound(cat::sound_name(i)));
    // The baked strip must have more frames than the highest one asked for: index 835 is frame 35,
    // so its strip needs at least 36.
    EXPECT_GT(test::baked_assets().picture_info(test::baked_assets().picture(c.strip)).frames,
              c.frame);
}

// Strips hold a hundred words each, so the cases stand on both sides of a border: 99 is the last
// frame of one strip and 100 is frame 0 of the next. The last strip stops at 835 and has its end
// in its name. 836 is the first number past the table, and 4.5 must find nothing instead of being
// cut down to 4.
INSTANTIATE_TEST_SUITE_P(Edges, IndexEdges,
                         ::testing::Values(EdgeCase{0, true, "S_ARABIC_WORD_000_099", 0},
                                           EdgeCase{99, true, "S_ARABIC_WORD_000_099", 99},
                                           EdgeCase{100, true, "S_ARABIC_WORD_100_199", 0},
                                           EdgeCase{799, true, "S_ARABIC_WORD_700_799", 99},
                                           EdgeCase{800, true, "S_ARABIC_WORD_800_835", 0},
                                           EdgeCase{835, true, "S_ARABIC_WORD_800_835", 35},
                                           EdgeCase{836, false, "", 0}, EdgeCase{-1, false, "", 0},
                                           EdgeCase{4.5, false, "", 0}));

// Codes run from 1 for A to 26 for Z, which leaves 0 free for a character that is no letter and
// for an unused position. Lower case gives the same code as upper case.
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
    // The count and the letters leave out the trailing space: "Book " has 4 letters. Positions not
    // written here are set to 0.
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
    // Three entries have indices 0 to 2, so 3 is the first without one.
    EXPECT_EQ(table.entry(3), nullptr);
}

// The long word has to be loaded first. BIG then overwrites positions 1 to 3 with 2, 9 and 7,
// while 4 to 10 still hold the letters of TIONARY. Code that reads right must therefore stop at
// the word's own length.
TEST(LoadWord, AShortWordAfterALongOneLeavesTheHigherPositions) {
    test::Rig r;
    const int dictionary = 81, big = 6;
    cat::load_word(r.context(), dictionary);
    cat::load_word(r.context(), big);
    const std::string left = "DICTIONARY", now = "BIG";
    // right counts positions from 1 and the strings from 0, hence i - 1.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(r.g().right[i], cat::letter_code(now[i - 1]));
    for (int i = 4; i <= 10; ++i) EXPECT_EQ(r.g().right[i], cat::letter_code(left[i - 1]));
    EXPECT_EQ(r.context().assets.sound_info(*r.g().playthissound).name, "sound6");
}

TEST(LoadWord, ANumberWithoutAnEntryChangesNothing) {
    test::Rig r;
    // A valid word goes first, so there is a letter and a sound that a wrong load could change.
    cat::load_word(r.context(), 5);
    const auto before = r.g().right[1];
    const auto sound = r.g().playthissound;
    // One past the end, below the start, far out of range, and a fraction between two valid
    // indices.
    for (double bad : {836.0, -1.0, 1e9, 2.5}) cat::load_word(r.context(), bad);
    EXPECT_EQ(r.g().right[1], before);
    EXPECT_EQ(r.g().playthissound, sound);
}

TEST(LoadWord, TheGameScreensLookupRunsAtEveryStart) {
    test::Rig r;
    r.run_to(172);
    // Goes down and then up to the last index, entering the room again each time. A lookup that
    // ran just at the first start would keep the sound of word 81.
    for (int word : {81, 6, 835}) {
        r.g().word = word;
        r.enter("room_game");
        EXPECT_EQ(r.context().assets.sound_info(*r.g().playthissound).name,
                  "sound" + std::to_string(word));
        EXPECT_EQ(r.g().right[1], cat::catalogue().entry(word)->letters[0]);
    }
}

// The real list with some of its lines replaced, run through the generator.
struct Generated {
    // words is the path of the list, kept to match against messages; table is the text of the
    // generated file, empty if there is none. output holds both streams together.
    int status;
    std::string words, output, table;
};

Generated generate(const char* name, const std::map<int, std::string>& replaced) {
    std::ifstream in(HIJAA_SOURCE_DIR "/catalogue/words.tsv");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    for (const auto& [number, line] : replaced) lines[static_cast<std::size_t>(number - 1)] = line;
    const test::TempFolder dir(name);
    Generated g{-1, dir / "list.tsv", "", ""};
    const std::string table = dir / "table.cpp";
    std::ofstream out(g.words);
    for (const auto& l : lines) out << l << '\n';
    // Closing writes out what is still buffered; without it the generator could read a list cut
    // short.
    out.close();
    const std::string cmd = std::string(HIJAA_WORDGEN) + " " + g.words + " " + table + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    char buf[512];
    while (fgets(buf, sizeof buf, pipe)) g.output += buf;
    // pclose waits for the generator to end, so its table can be read straight after.
    g.status = WEXITSTATUS(pclose(pipe));
    std::ifstream generated(table);
    for (std::string l; std::getline(generated, l);) g.table += l + "\n";
    return g;
}

// What the table's rules allow builds, the letters taken from the word without its space.
TEST(WordListCheck, TheGeneratorTakesEveryFormTheTableAllows) {
    // Index 0 is still Horse from the real list, so the Horse at index 4 makes the word appear
    // twice.
    const Generated g = generate(
        "forms", {{3, "2\tDictionary \tقاموس"}, {4, "3\twalk\tمشي"}, {5, "4\tHorse\tحصان"}});
    ASSERT_EQ(g.status, 0) << g.output;
    // Each entry has to appear exactly as written: the stored text keeps its space and its case,
    // while the count of 10 for "Dictionary " leaves the space out.
    for (const char* entry :
         {"{2, 10, {4, 9, 3, 20, 9, 15, 14, 1, 18, 25}, \"Dictionary \", \"قاموس\"}",
          "{3, 4, {23, 1, 12, 11, 0, 0, 0, 0, 0, 0}, \"walk\", \"مشي\"}",
          "{0, 5, {8, 15, 18, 19, 5, 0, 0, 0, 0, 0}, \"Horse\", \"حصان\"}",
          "{4, 5, {8, 15, 18, 19, 5, 0, 0, 0, 0, 0}, \"Horse\", \"حصان\"}"})
        EXPECT_NE(g.table.find(entry), std::string::npos) << entry;
}

// The build refuses a broken word list, naming the line.
TEST(WordListCheck, TheGeneratorNamesTheLineOfABrokenList) {
    const Generated g = generate("broken", {{3, "2\tWa1k\tمشي"}});
    EXPECT_NE(g.status, 0);
    EXPECT_NE(g.output.find(g.words + ":3: "), std::string::npos) << g.output;
    EXPECT_NE(g.output.find("only the letters"), std::string::npos) << g.output;
    // A refused list must leave no table text behind that a build could pick up.
    EXPECT_TRUE(g.table.empty());
}

}  // namespace
