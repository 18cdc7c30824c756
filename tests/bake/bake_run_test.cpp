// Runs the baker on a small word list: what it re-bakes, what it leaves alone, and how it
// turns down a bad list.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "platform/content_hash.h"
#include "support.h"

namespace bake_test {
namespace {

using json = nlohmann::json;

// A word's place here is its index. The twelve words fill one strip, indices 0 to 11, which is why
// the tests look for S_ARABIC_WORD_000_011; adding or removing a word renames it. Other places
// matter too: the edit test changes word 3, the incremental test word 7, and fixture_phones names
// index 10, whose text ends in a space.
const std::vector<std::pair<std::string, std::string>> fixture_words = {
    {"Horse", "حصان"},        {"City", "مدينة"},           {"Mouth", "فم"},   {"Walk", "مشي"},
    {"Small", "صغير"},        {"Ship", "سفينة"},           {"Water", "ماء"},  {"Rabbit", "أرنب"},
    {"Zoo", "حديقة حيوانات"}, {"Bicycle", "دراجة هوائية"}, {"Milk ", "حليب"}, {"Eleven", "أحد عشر"},
};

void write_words(const fs::path& file,
                 const std::vector<std::pair<std::string, std::string>>& words) {
    // Binary mode keeps each line end a bare \n, since the baker refuses \r\n.
    std::ofstream out(file, std::ios::binary);
    for (std::size_t i = 0; i < words.size(); ++i)
        out << i << '\t' << words[i].first << '\t' << words[i].second << '\n';
}

// A count of -1 means that the baker printed no summary, which sets it apart from a bake that had
// nothing to do and reported 0.
struct bake_counts {
    int status = -1, baked = -1, up_to_date = -1;
    std::string err;
};

// The fixture's one override, for the word with a trailing space: a reading unlike the voice's
// own "m ih1 l k", so that taking it away changes the sound.
const std::string fixture_phones = "# a comment\n10\tMilk\tm ey1 l k\tحليب: the drink\n";

// Writes the bytes as they are, so a test can hand the baker \r\n or bytes that are not UTF-8.
void write_text(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// Runs the real program and reads its counts from the summary on stdout: "bake: 1 baked, 30 up to
// date" gives 1 and 30. With an empty phones path the option is left out, which differs from
// naming an empty pronunciation file.
bake_counts bake(const fs::path& words, const fs::path& out, const fs::path& phones = {}) {
    const std::string with_phones = phones.empty() ? "" : " --pronunciations " + quote(phones);
    const run_result r =
        run(quote(bake_exe()) + " --words " + quote(words) + with_phones + " --out " + quote(out));
    // The exit code and stderr are kept even when no summary follows, so a refused list can still
    // be examined.
    bake_counts c{r.status, -1, -1, r.err};
    // The matches point into r.out, so r has to live until both numbers are read.
    std::smatch m;
    if (std::regex_search(r.out, m, std::regex(R"(bake: (\d+) baked, (\d+) up to date)")))
        c.baked = std::stoi(m[1]), c.up_to_date = std::stoi(m[2]);
    return c;
}

// One bake of the fixture, shared by the tests that only read it or copy it.
class fixture_bake : public ::testing::Test {
  protected:
    // The folder is held by pointer so that it can be made and removed with the suite. A suite
    // derived from this class inherits the same set-up, so it bakes its own fixture into these
    // same members once the suite before it has cleared them.
    static inline TempFolder* dir = nullptr;
    static inline bake_counts first;
    static fs::path words() { return dir->path / "words.tsv"; }
    static fs::path phones() { return dir->path / "pronunciations.tsv"; }
    static fs::path out() { return dir->path / "assets"; }

    // Both lists must be on disk before the bake, and dir must be set before words(), phones() or
    // out() is called. The result is only stored here; SetUp judges it before each test.
    static void SetUpTestSuite() {
        dir = new TempFolder("fixture");
        write_words(words(), fixture_words);
        write_text(phones(), fixture_phones);
        first = bake(words(), out(), phones());
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    // A failed assertion here keeps the test body from running on a half-made folder, and shows
    // the baker's own message. The second check also catches a missing summary, where baked is
    // still -1.
    void SetUp() override {
        ASSERT_EQ(first.status, 0) << first.err;
        ASSERT_GT(first.baked, 0);
    }
};

// The folder starts out missing, so nothing can be up to date. A leftover .tmp would mean a file
// that was written but not moved to its final name.
TEST_F(fixture_bake, a_fresh_bake_makes_everything_and_leaves_no_temporary_files) {
    EXPECT_EQ(first.up_to_date, 0);
    for (const auto& [file, bytes] : snapshot(out())) EXPECT_FALSE(file.ends_with(".tmp")) << file;
    std::ifstream in(out() / "manifest.json");
    const json m = json::parse(in);
    // Twelve words give frames 0 to 11, so the strip has 12 frames and the last sound is sound11.
    EXPECT_EQ(m["pictures"]["S_ARABIC_WORD_000_011"]["frames"], 12);
    EXPECT_EQ(m["sounds"].count("sound11"), 1u);
    EXPECT_EQ(m["sounds"].count("sound12"), 0u);
}

// The snapshots hold names and bytes, so a file added, lost or altered fails the comparison, the
// manifest and the stamps included. Write times are not compared.
TEST_F(fixture_bake, a_second_bake_with_nothing_changed_bakes_nothing_and_touches_no_byte) {
    const auto before = snapshot(out());
    const bake_counts again = bake(words(), out(), phones());
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.baked, 0);
    // Every asset the first bake made has to be counted again as up to date, so none is skipped in
    // silence.
    EXPECT_EQ(again.up_to_date, first.baked);
    EXPECT_EQ(snapshot(out()), before);
}

// Guards against output that depends on the folder's path, the time or the order of work. Equal
// sizes, together with each name of one side found on the other, mean the two folders hold the
// same set of files.
TEST_F(fixture_bake, the_same_words_bake_to_the_same_bytes_in_another_folder) {
    TempFolder other("reproduce");
    ASSERT_EQ(bake(words(), other.path, phones()).status, 0);
    const auto a = snapshot(out()), b = snapshot(other.path);
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [file, bytes] : a) {
        ASSERT_TRUE(b.count(file)) << file;
        EXPECT_TRUE(b.at(file) == bytes) << file << " differs";
    }
}

// The damage is a plain function pointer, so the lambdas below must capture nothing. The text in
// what becomes part of the test's name and has to be unique, made of letters, digits or
// underscores.
struct damage_case {
    const char* what;
    void (*damage)(const fs::path& file);
};

class fixture_damage : public fixture_bake, public ::testing::WithParamInterface<damage_case> {};

// The manifest's record of each file, not only its presence, decides what is up to date.
TEST_P(fixture_damage, a_damaged_file_is_baked_again_alone) {
    // The damage is done to a copy, because the other tests of the suite still read the shared
    // bake.
    TempFolder copy("damaged");
    fs::copy(out(), copy.path / "assets", fs::copy_options::recursive);
    const auto before = snapshot(copy.path / "assets");
    GetParam().damage(copy.path / "assets" / "pictures" / "S_help" / "0.png");
    const bake_counts c = bake(words(), copy.path / "assets", phones());
    // One frame is one asset, so mending 0.png counts as 1 and its neighbours stay up to date. The
    // snapshot then shows that the mended frame, the manifest and the stamps are back to the same
    // bytes.
    EXPECT_EQ(c.baked, 1);
    EXPECT_EQ(snapshot(copy.path / "assets"), before);
}

// The three cases need different checks to be noticed: a missing file by its absence, a halved one
// by its size, and a zeroed one by its content alone, since its size is unchanged.
INSTANTIATE_TEST_SUITE_P(
    damages, fixture_damage,
    ::testing::Values(damage_case{"missing", [](const fs::path& f) { fs::remove(f); }},
                      damage_case{
                          "truncated",
                          [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
                      damage_case{"zeroed",
                                  [](const fs::path& f) {
                                      // The size must be read before the stream opens, since trunc
                                      // empties the file and the size would then be 0.
                                      const auto size = fs::file_size(f);
                                      std::ofstream(f, std::ios::binary | std::ios::trunc)
                                          << std::string(size, '\0');
                                  }}),
    [](const auto& info) { return std::string(info.param.what); });

// Checks both directions. A recorded file that is not on disk makes at() throw, and a file on disk
// that is not recorded makes the two sets differ.
TEST_F(fixture_bake, the_manifest_records_every_files_size_and_content_hash) {
    std::ifstream in(out() / "manifest.json");
    const json m = json::parse(in);
    std::set<std::string> recorded;
    for (const auto& [name, check] : m["files"].items()) {
        const std::string bytes = snapshot(out()).at(name);
        EXPECT_EQ(check["bytes"], bytes.size()) << name;
        EXPECT_EQ(check["xxh3"], plat::content_hash(bytes)) << name;
        recorded.insert(name);
    }
    std::set<std::string> made;
    // The manifest and the stamps are the baker's own records, not assets, and the manifest does
    // not list them.
    for (const auto& [file, bytes] : snapshot(out()))
        if (file != "manifest.json" && file != ".stamps.json") made.insert(file);
    EXPECT_EQ(recorded, made);
}

// One change to the fixture and the files it may alter, named as snapshot names them, relative to
// the assets folder. The number of files is also the number of assets expected to be baked.
struct edit_case {
    const char* what;
    std::string english, arabic;  // new values for word 3
    std::string phones;           // the new pronunciation list
    std::set<std::string> rebaked_files;
};

// Each part of a word feeds its own asset: the English its sound, the Arabic its picture frame,
// and the pronunciation the sound of the word it names. The last case passes an empty list, which
// is valid and takes Milk back to the voice's own reading.
TEST_F(fixture_bake, changing_a_word_rebakes_only_that_words_assets) {
    const std::string other_milk = "10\tMilk\tm eh1 l k\tحليب: the drink\n";
    const edit_case cases[] = {
        {"English", "Run", "مشي", fixture_phones, {"sounds/sound3.ogg"}},
        {"Arabic", "Walk", "يمشي", fixture_phones, {"pictures/S_ARABIC_WORD_000_011/3.png"}},
        {"both",
         "Run",
         "يركض",
         fixture_phones,
         {"sounds/sound3.ogg", "pictures/S_ARABIC_WORD_000_011/3.png"}},
        {"phones", "Walk", "مشي", other_milk, {"sounds/sound10.ogg"}},
        {"no phones", "Walk", "مشي", "", {"sounds/sound10.ogg"}},
    };
    for (const edit_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new copy of the first bake, so one edit cannot hide or cause the
        // rebake of another.
        TempFolder copy("edit");
        fs::copy(out(), copy.path / "assets", fs::copy_options::recursive);
        auto words = fixture_words;
        words[3] = {c.english, c.arabic};
        write_words(copy.path / "words.tsv", words);
        write_text(copy.path / "pronunciations.tsv", c.phones);
        const auto before = snapshot(copy.path / "assets");
        const bake_counts r =
            bake(copy.path / "words.tsv", copy.path / "assets", copy.path / "pronunciations.tsv");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.baked, static_cast<int>(c.rebaked_files.size()));
        const auto after = snapshot(copy.path / "assets");
        // With equal counts, and at() throwing on a name that was not there before, the set of
        // files has to stay the same.
        ASSERT_EQ(after.size(), before.size());
        for (const auto& [file, bytes] : after) {
            // The stamps and the manifest may change with any edit, so they are let off the first
            // check, and the second does not demand that they change.
            const bool expected =
                c.rebaked_files.count(file) || file == ".stamps.json" || file == "manifest.json";
            if (!expected) {
                EXPECT_TRUE(bytes == before.at(file)) << file << " changed";
            }
            if (c.rebaked_files.count(file)) {
                EXPECT_FALSE(bytes == before.at(file)) << file << " did not change";
            }
        }
    }
}

// Catches state leaking from one asset into the next, such as a speech engine that sounds a
// word differently depending on what it said before.
TEST_F(fixture_bake, an_incremental_bake_gives_the_bytes_a_fresh_bake_gives) {
    TempFolder copy("incremental");
    fs::copy(out(), copy.path / "assets", fs::copy_options::recursive);
    auto words = fixture_words;
    words[7] = {"Bread", "خبز"};
    write_words(copy.path / "words.tsv", words);
    // This bake starts from the finished copy and has just word 7 to redo, while the next one
    // makes all twelve words in an empty folder. Any trace of earlier words in sound7 would make
    // the two differ.
    ASSERT_EQ(bake(copy.path / "words.tsv", copy.path / "assets", phones()).status, 0);
    ASSERT_EQ(bake(copy.path / "words.tsv", copy.path / "fresh", phones()).status, 0);
    const auto incremental = snapshot(copy.path / "assets"), fresh = snapshot(copy.path / "fresh");
    ASSERT_EQ(incremental.size(), fresh.size());
    for (const auto& [file, bytes] : fresh) {
        ASSERT_TRUE(incremental.count(file)) << file;
        EXPECT_TRUE(incremental.at(file) == bytes) << file << " differs";
    }
}

TEST_F(fixture_bake, a_shorter_list_drops_the_assets_of_the_words_it_lost) {
    TempFolder copy("shorter");
    fs::copy(out(), copy.path / "assets", fs::copy_options::recursive);
    // Keeps words 0 to 4. The bake below gets no pronunciations, because the fixture's list names
    // index 10, which these five words lack, and the baker would refuse it.
    write_words(copy.path / "words.tsv", {fixture_words.begin(), fixture_words.begin() + 5});
    const bake_counts r = bake(copy.path / "words.tsv", copy.path / "assets");
    ASSERT_EQ(r.status, 0) << r.err;
    // The strip's name holds its last index, so 000_011 becomes 000_004 and five frames are baked
    // under the new name. Sounds 0 to 4 keep their names and text, and so are not counted.
    EXPECT_EQ(r.baked, 5) << "the five cards move to a strip of a new name";
    const fs::path assets = copy.path / "assets";
    EXPECT_FALSE(fs::exists(assets / "sounds" / "sound5.ogg"));
    EXPECT_TRUE(fs::exists(assets / "sounds" / "sound4.ogg"));
    EXPECT_FALSE(fs::exists(assets / "pictures" / "S_ARABIC_WORD_000_011"));
    EXPECT_TRUE(fs::exists(assets / "pictures" / "S_ARABIC_WORD_000_004" / "4.png"));
    std::ifstream in(assets / "manifest.json");
    const json m = json::parse(in);
    EXPECT_FALSE(m["pictures"].contains("S_ARABIC_WORD_000_011"));
    EXPECT_EQ(m["pictures"]["S_ARABIC_WORD_000_004"]["frames"], 5);
}

TEST_F(fixture_bake, a_contact_sheet_shows_every_frame_of_a_picture) {
    // Beside the assets folder and not inside it, so the sheet does not turn up in the snapshots
    // of other tests.
    const fs::path sheet = dir->path / "sheet.png";
    const run_result r = run(quote(bake_exe()) + " --out " + quote(out()) +
                             " --contact-sheet S_letters_number " + quote(sheet));
    ASSERT_EQ(r.status, 0) << r.err;
    const image img = load_png(sheet);
    ASSERT_TRUE(img.loaded());
    // Only the area is checked, which leaves the arrangement of the frames free.
    EXPECT_GE(static_cast<long>(img.width) * img.height, 8L * 220 * 96);
    const run_result bad = run(quote(bake_exe()) + " --out " + quote(out()) +
                               " --contact-sheet S_nothing " + quote(sheet));
    EXPECT_NE(bad.status, 0);
}

// One faulty list and the line the message must name, counted from 1.
struct bad_list {
    const char* what;
    std::string text;
    int line;  // 0: the message names no line
};

// Bakes words (and phones, when there are any) in a fresh folder, which must fail with one
// line naming file and, when there is one, its line.
void expect_refused(const std::string& words, const std::string& phones, const char* file,
                    int line) {
    TempFolder dir("bad");
    write_text(dir.path / "words.tsv", words);
    // Stays empty when the case has no pronunciations, and bake then leaves the option out.
    fs::path phones_file;
    if (!phones.empty()) write_text(phones_file = dir.path / "pronunciations.tsv", phones);
    const bake_counts r = bake(dir.path / "words.tsv", dir.path / "assets", phones_file);
    EXPECT_NE(r.status, 0);
    // Exactly one line end means that one fault is reported and the baker stops there, with no
    // list of follow-on errors.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    std::string place = file;
    if (line) (place += ':').append(std::to_string(line)) += ':';
    EXPECT_NE(r.err.find(place), std::string::npos) << r.err;
    // A refused list must not leave a manifest behind, or the folder would look like a finished
    // bake.
    EXPECT_FALSE(fs::exists(dir.path / "assets" / "manifest.json"));
}

TEST(bake_input, a_bad_word_list_stops_the_bake_with_one_line_naming_the_fault) {
    const bad_list cases[] = {
        {"two fields", "0\tHorse\tحصان\n1\tCity\n", 2},
        {"four fields", "0\tHorse\tحصان\textra\n", 1},
        {"a trailing tab", "0\tHorse\tحصان\t\n", 1},
        {"index out of order", "0\tHorse\tحصان\n1\tCity\tمدينة\n3\tMouth\tفم\n", 3},
        {"empty English", "0\t\tحصان\n", 1},
        {"not a word", "0\tHo rse\tحصان\n", 1},
        {"empty Arabic", "0\tHorse\t\n", 1},
        {"Windows line ends", "0\tHorse\tحصان\r\n", 1},
        {"not UTF-8", "0\tHorse\t\xff\xfe\n", 1},
        {"blank line", "0\tHorse\tحصان\n\n", 2},
        {"empty file", "", 0},
        {"a glyph our fonts lack", "0\tHorse\t水\n", 0},
    };
    for (const bad_list& c : cases) {
        SCOPED_TRACE(c.what);
        expect_refused(c.text, "", c.line ? "words.tsv" : "", c.line);
    }
    // expect_refused writes the word list itself, so a list that does not exist needs its own run.
    TempFolder dir("unreadable");
    const bake_counts missing = bake(dir.path / "no_such_words.tsv", dir.path / "assets");
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.err.find("no_such_words.tsv"), std::string::npos) << missing.err;
}

TEST(bake_input, a_bad_pronunciation_list_stops_the_bake_with_one_line_naming_the_fault) {
    // Both words are valid, so a refusal can only come from the pronunciations. They have indices
    // 0 and 1, which makes 2 the first index out of range.
    const std::string words = "0\tHorse\tحصان\n1\tRead\tقراءة\n";
    const bad_list cases[] = {
        {"no sense given", "1\tRead\tr iy1 d\n", 1},
        {"another word at that index", "0\tRead\tr iy1 d\treading\n", 1},
        {"no such index", "# the list\n2\tRead\tr iy1 d\treading\n", 2},
        {"a phone the voice lacks", "1\tRead\tr iyy1 d\treading\n", 1},
        {"twice", "1\tRead\tr iy1 d\treading\n1\tRead\tr eh1 d\tread\n", 2},
        {"Windows line ends", "1\tRead\tr iy1 d\treading\r\n", 1},
    };
    for (const bad_list& c : cases) {
        SCOPED_TRACE(c.what);
        expect_refused(words, c.text, "pronunciations.tsv", c.line);
    }
    TempFolder dir("unreadable");
    write_text(dir.path / "words.tsv", words);
    const bake_counts missing =
        bake(dir.path / "words.tsv", dir.path / "assets", dir.path / "no_such_phones.tsv");
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.err.find("no_such_phones.tsv"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace bake_test
