// The high-score file on disk: what counts as a stored number, and files that a crash, a
// disk fault or a curious player may leave behind.
#include "platform/ini_storage.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using test::TempFolder;

// Lists the direct entries of dir by name, without descending into subfolders. Comparing the whole
// set catches a leftover as well as a loss: an extra temporary or .bad file fails the test just as
// a missing ozu.ini does.
std::set<std::string> names_in(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// ---- parse_whole_number --------------------------------------------------------------------

struct NumberCase {
    const char* text;
    // Empty means the text is refused. The optional keeps that apart from an accepted zero: "0"
    // must give 0, while "" must give no value.
    std::optional<double> expected;
};

class WholeNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(WholeNumber, AcceptsOnlyWholeNumbersOfZeroOrMore) {
    const NumberCase c = GetParam();
    EXPECT_EQ(plat::parse_whole_number(c.text), c.expected) << '"' << c.text << '"';
}

// No name generator is passed, so gtest numbers these cases by position, and inserting one in the
// middle renames those after it. The length limit lies between 15 digits, accepted, and 16,
// refused; a double holds every 15-digit integer exactly, so comparing with == is sound here.
INSTANTIATE_TEST_SUITE_P(
    Texts, WholeNumber,
    ::testing::Values(NumberCase{"0", 0}, NumberCase{"7", 7}, NumberCase{"12", 12},
                      NumberCase{"007", 7},        // leading zeros are still the number
                      NumberCase{"  12\t\r", 12},  // padding and a Windows line end
                      NumberCase{"7.0", 7}, NumberCase{"7.000", 7},
                      NumberCase{"999999999999999", 999999999999999.0},  // 15 digits
                      NumberCase{"", std::nullopt}, NumberCase{"   ", std::nullopt},
                      NumberCase{"-3", std::nullopt}, NumberCase{"+3", std::nullopt},
                      NumberCase{"7.5", std::nullopt}, NumberCase{"7.", std::nullopt},
                      NumberCase{".5", std::nullopt}, NumberCase{"1e3", std::nullopt},
                      NumberCase{"0x10", std::nullopt}, NumberCase{"12abc", std::nullopt},
                      NumberCase{"abc", std::nullopt}, NumberCase{"7 8", std::nullopt},
                      NumberCase{"1000000000000000", std::nullopt},  // 16 digits
                      NumberCase{"99999999999999999999999", std::nullopt},
                      NumberCase{"nan", std::nullopt}, NumberCase{"inf", std::nullopt}));

// ---- reading files ---------------------------------------------------------------------------

struct FileCase {
    const char* name;
    std::string bytes;
    // No case stores a zero, so an expected 0 always means that the key fell back to its default.
    double h1, h2, h3;  // what the three keys read, default 0
};

// Makes n bytes from a fixed seed, so every run and every call with the same n gives the same
// content. The shifts work on an unsigned 32-bit value, where overflow simply drops the high bits,
// and a nonzero start never reaches zero in this generator, so the bytes keep varying.
std::string garbage(std::size_t n) {
    std::string s(n, '\0');
    std::uint32_t x = 2463534242u;
    for (char& c : s) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x & 0xff);
    }
    return s;
}

std::string large_file() {
    // Valid at the top, then padded far past anything the game writes.
    std::string s = "[ozu]\nhighscore1=5\nhighscore2=4\nhighscore3=3\n";
    s += "; " + std::string(10 * 1024 * 1024, 'x') + "\n";
    return s;
}

class HostileFile : public ::testing::TestWithParam<FileCase> {};

// Writes the bytes, then reads all three keys through one storage with default 0. A bad value must
// not spoil its neighbours: in the Fraction case 7.5 gives 0 while 6.0 on the next line still
// gives 6.
TEST_P(HostileFile, LoadsWithUnreadableValuesAsMissing) {
    const FileCase c = GetParam();
    TempFolder dir;
    dir.write("ozu.ini", c.bytes);
    plat::IniStorage storage(dir.path.string());
    EXPECT_EQ(storage.read_number("ozu.ini", "ozu", "highscore1", 0), c.h1);
    EXPECT_EQ(storage.read_number("ozu.ini", "ozu", "highscore2", 0), c.h2);
    EXPECT_EQ(storage.read_number("ozu.ini", "ozu", "highscore3", 0), c.h3);
}

// The last argument turns each case's name into part of the test name, so names must be unique and
// hold only characters gtest allows there, with no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileFile,
    ::testing::Values(
        FileCase{"Ordinary", "[ozu]\nhighscore1=9\nhighscore2=4\nhighscore3=2\n", 9, 4, 2},
        FileCase{"WindowsLineEnds", "[ozu]\r\nhighscore1=9\r\nhighscore2=4\r\n", 9, 4, 0},
        FileCase{"MissingKey", "[ozu]\nhighscore1=9\nhighscore3=2\n", 9, 0, 2},
        FileCase{"OtherSection", "[other]\nhighscore1=9\n", 0, 0, 0},
        FileCase{"NotANumber", "[ozu]\nhighscore1=lots\nhighscore2=4\n", 0, 4, 0},
        FileCase{"Negative", "[ozu]\nhighscore1=-5\nhighscore2=3\n", 0, 3, 0},
        FileCase{"Fraction", "[ozu]\nhighscore1=7.5\nhighscore2=6.0\n", 0, 6, 0},
        FileCase{"Empty", "", 0, 0, 0}, FileCase{"EmptyValue", "[ozu]\nhighscore1=\n", 0, 0, 0},
        FileCase{"NoEquals", "[ozu]\nhighscore1\nhighscore2 4\n", 0, 0, 0},
        FileCase{"UnclosedSection", "[ozu\nhighscore1=9\n", 0, 0, 0},
        FileCase{"Binary", garbage(4096), 0, 0, 0},
        // Binary anywhere makes it no list of ours: nothing is taken from it.
        FileCase{"BinaryAfterValues", "[ozu]\nhighscore1=8\n" + garbage(512), 0, 0, 0},
        FileCase{"TenMegabytes", large_file(), 0, 0, 0}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST(IniStorage, NoFileReadsTheDefaults) {
    TempFolder dir;
    plat::IniStorage storage(dir.path.string());
    EXPECT_EQ(storage.read_number("ozu.ini", "ozu", "highscore1", 0), 0);
    // The same key asked again with another default must give that one, so the 0 returned just
    // before may not be remembered as the key's value.
    EXPECT_EQ(storage.read_number("ozu.ini", "ozu", "highscore1", 3), 3);
    EXPECT_FALSE(fs::exists(dir.path / "ozu.ini"));  // reading creates nothing
}

TEST(IniStorage, AFolderInPlaceOfTheFileReadsTheDefaults) {
    TempFolder dir;
    // A folder can be opened on Linux but not read as a file, so this takes another path through
    // the load than a missing file does.
    fs::create_directory(dir.path / "ozu.ini");
    plat::IniStorage storage(dir.path.string());
    EXPECT_EQ(storage.read_number("ozu.ini", "ozu", "highscore1", 0), 0);
}

TEST(IniStorage, WrittenNumbersReadBackAndReplaceTheOldFile) {
    TempFolder dir;
    dir.write("ozu.ini", "[ozu]\nhighscore1=junk\nhighscore2=1\n");
    plat::IniStorage storage(dir.path.string());
    // This read comes before the write on purpose: it makes the object load the old file, without
    // which the later read of 12 would prove nothing about stale answers.
    EXPECT_EQ(storage.read_number("ozu.ini", "ozu", "highscore1", 0), 0);
    ASSERT_TRUE(storage.write_numbers("ozu.ini", "ozu",
                                      {{"highscore1", 12}, {"highscore2", 5}, {"highscore3", 2}}));
    // The same object must not answer from what it read before the write.
    EXPECT_EQ(storage.read_number("ozu.ini", "ozu", "highscore1", 0), 12);
    // A second object has seen nothing of the write, so its answers can only come from the disk.
    plat::IniStorage fresh(dir.path.string());
    EXPECT_EQ(fresh.read_number("ozu.ini", "ozu", "highscore1", 0), 12);
    EXPECT_EQ(fresh.read_number("ozu.ini", "ozu", "highscore2", 0), 5);
    EXPECT_EQ(fresh.read_number("ozu.ini", "ozu", "highscore3", 0), 2);
    // The exact set also shows that no ozu.ini.bad was made: a list with one junk value still
    // counts as a high-score list and is replaced, not set aside.
    EXPECT_EQ(names_in(dir.path), (std::set<std::string>{"ozu.ini"}));  // no temporary left
}

TEST(IniStorage, AWriteCutShortLeavesTheOldList) {
    TempFolder dir;
    dir.write("ozu.ini", "[ozu]\nhighscore1=9\nhighscore2=4\nhighscore3=2\n");
    // The hook is given the temporary file's path once it is written, just before the rename. With
    // the source removed the rename fails, so the save must return false and ozu.ini must keep 9,
    // 4 and 2.
    plat::IniStorage storage(dir.path.string());
    // The "crash" removes the finished temporary file before it can replace the old one.
    storage.before_rename = [&](const std::string& temp) { fs::remove(temp); };
    EXPECT_FALSE(storage.write_numbers("ozu.ini", "ozu", {{"highscore1", 30}}));
    plat::IniStorage fresh(dir.path.string());
    EXPECT_EQ(fresh.read_number("ozu.ini", "ozu", "highscore1", 0), 9);
    EXPECT_EQ(fresh.read_number("ozu.ini", "ozu", "highscore3", 0), 2);
}

TEST(IniStorage, AWriteIntoAMissingFolderFailsWithoutThrowing) {
    TempFolder dir;
    // The folder "gone" is never created, so no temporary file can be opened in it. The save has
    // to report that by returning false, and a read still gives the default.
    plat::IniStorage storage((dir.path / "gone").string());
    EXPECT_FALSE(storage.write_numbers("ozu.ini", "ozu", {{"highscore1", 3}}));
    EXPECT_EQ(storage.read_number("ozu.ini", "ozu", "highscore1", 0), 0);
}

// ---- things in the file's place that are no high-score file ----------------------------------

const std::string old_list = "[ozu]\nhighscore1=50\nhighscore2=40\nhighscore3=30\n";

// One thing that may stand at ozu.ini, with how it gets there, what is said about it and how to
// recognise it afterwards. plant also receives the storage, because an injected read error is set
// on the object and not on the disk.
struct PlacedCase {
    const char* name;
    // Puts the hostile thing at dir/ozu.ini (or arranges for its read to fail).
    std::function<void(const TempFolder&, plat::IniStorage&)> plant;
    // Matched as a part of the line, so it need not repeat the prefix or the path.
    const char* reason;  // what the one line at start-up says
    // Checks what was moved aside to ozu.ini.bad.
    std::function<void(const fs::path&)> kept;
};

void plant_list(const TempFolder& dir) {
    dir.write("ozu.ini", old_list);
}

// Compares byte for byte, so the old file must be kept as it was and not rewritten from parsed
// values. The extra parentheses around the first iterator stop the line from being parsed as a
// function declaration.
void kept_list(const fs::path& kept) {
    std::ifstream in(kept, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, old_list);
}

class PlacedThing : public ::testing::TestWithParam<PlacedCase> {};

// Plants the thing, reads the three keys, saves, then checks the kept copy and the new list. The
// reads must come before the save, since the save replaces what they are to report on.
TEST_P(PlacedThing, IsReportedInOneLineAndKeptAsideAtTheFirstSave) {
    const PlacedCase& c = GetParam();
    TempFolder dir;
    plat::IniStorage storage(dir.path.string());
    c.plant(dir, storage);
    // GTEST_SKIP inside plant returns only from that lambda, so the body must stop here itself;
    // otherwise it would go on with nothing planted.
    if (::testing::Test::IsSkipped()) return;
    const std::string path = (dir.path / "ozu.ini").string();

    ::testing::internal::CaptureStderr();
    for (const char* key : {"highscore1", "highscore2", "highscore3"})
        EXPECT_EQ(storage.read_number("ozu.ini", "ozu", key, 0), 0) << key;
    std::string said = ::testing::internal::GetCapturedStderr();
    // Three reads but one line: the fault is reported for the file, not again for each key.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("hijaa: " + path + " "), std::string::npos) << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    // symlink_status looks at the entry itself without opening or following it, so it also works
    // for a FIFO or an unreadable file.
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir.path / "ozu.ini")));  // reading moves nothing

    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(storage.write_numbers("ozu.ini", "ozu",
                                      {{"highscore1", 7}, {"highscore2", 6}, {"highscore3", 5}}));
    said = ::testing::internal::GetCapturedStderr();
    // Compared whole, so the save may not repeat the reason already given during the reads.
    EXPECT_EQ(said, "hijaa: kept the old " + path + " as " + path + ".bad\n");
    c.kept(dir.path / "ozu.ini.bad");
    // A new object carries no injected read error, so it reads the saved list even in the
    // Unreadable and DiskFault cases.
    plat::IniStorage fresh(dir.path.string());
    EXPECT_EQ(fresh.read_number("ozu.ini", "ozu", "highscore1", 0), 7);
    EXPECT_EQ(fresh.read_number("ozu.ini", "ozu", "highscore3", 0), 5);
    EXPECT_EQ(names_in(dir.path), (std::set<std::string>{"ozu.ini", "ozu.ini.bad"}));
}

INSTANTIATE_TEST_SUITE_P(
    Things, PlacedThing,
    ::testing::Values(
        // Root reads any file, so the read error of another user's file is injected here;
        // HighScoreFile.AnUnreadableFileIsKeptAside shows the real one through the binary.
        PlacedCase{"Unreadable",
                   [](const TempFolder& d, plat::IniStorage& s) {
                       plant_list(d);
                       // The list on disk is valid and would give 50, 40 and 30; only this error
                       // makes the reads give 0.
                       s.read_error_for_tests = EACCES;
                   },
                   "cannot be read (Permission denied)", kept_list},
        PlacedCase{"DiskFault",
                   [](const TempFolder& d, plat::IniStorage& s) {
                       plant_list(d);
                       s.read_error_for_tests = EIO;
                   },
                   "cannot be read (Input/output error)", kept_list},
        PlacedCase{"ModeZero",
                   [](const TempFolder& d, plat::IniStorage&) {
                       if (::geteuid() == 0)
                           GTEST_SKIP() << "root reads a mode-000 file; see the Unreadable case";
                       plant_list(d);
                       fs::permissions(d.path / "ozu.ini", fs::perms::none);
                   },
                   "cannot be read (Permission denied)",
                   [](const fs::path& kept) {
                       // The kept file may still have mode 000. Without read permission kept_list
                       // would get an empty string and fail on the comparison.
                       fs::permissions(kept, fs::perms::owner_read);
                       kept_list(kept);
                   }},
        PlacedCase{
            "Binary",
            [](const TempFolder& d, plat::IniStorage&) { d.write("ozu.ini", garbage(4096)); },
            "binary", [](const fs::path& kept) { EXPECT_EQ(fs::file_size(kept), 4096u); }},
        PlacedCase{
            "OverOneMebibyte",
            [](const TempFolder& d, plat::IniStorage&) { d.write("ozu.ini", large_file()); },
            "larger than 1 MiB",
            [](const fs::path& kept) { EXPECT_EQ(fs::file_size(kept), large_file().size()); }},
        PlacedCase{"Fifo",
                   [](const TempFolder& d, plat::IniStorage&) {
                       // Opening a FIFO for plain reading blocks until a writer appears, and none
                       // does here, so a load that did so would hang the test. A failed ASSERT
                       // leaves only this lambda, not the test body.
                       ASSERT_EQ(::mkfifo((d.path / "ozu.ini").c_str(), 0644), 0);
                   },
                   "not a regular file",
                   [](const fs::path& kept) { EXPECT_TRUE(fs::is_fifo(kept)); }},
        PlacedCase{"Folder",
                   [](const TempFolder& d, plat::IniStorage&) {
                       fs::create_directory(d.path / "ozu.ini");
                       // A file cannot be renamed over a folder, so the folder has to be moved
                       // first. The note inside shows that it was moved with its contents.
                       d.write("ozu.ini/notes", "mine");
                   },
                   "is a folder",
                   [](const fs::path& kept) { EXPECT_TRUE(fs::exists(kept / "notes")); }}),
    [](const auto& info) { return std::string(info.param.name); });

// No read precedes the save, so write_numbers must find out by itself that ozu.ini is no list. The
// sizes tell the two files apart: the earlier one has 14 bytes, and the 100 bytes of garbage go to
// the next free name, ozu.ini.bad-2.
TEST(IniStorage, AFileKeptBeforeIsNeverReplaced) {
    TempFolder dir;
    dir.write("ozu.ini.bad", "kept last time");
    dir.write("ozu.ini", garbage(100));
    plat::IniStorage storage(dir.path.string());
    ASSERT_TRUE(storage.write_numbers("ozu.ini", "ozu", {{"highscore1", 3}}));
    EXPECT_EQ(fs::file_size(dir.path / "ozu.ini.bad"), 14u);
    EXPECT_EQ(fs::file_size(dir.path / "ozu.ini.bad-2"), 100u);
}

TEST(IniStorage, AValueNoLevelCouldReachIsUnreadableWithOneLine) {
    TempFolder dir;
    dir.write("ozu.ini",
              "[ozu]\nhighscore1=999999999999999\nhighscore2=999999\nhighscore3=1000000\n");
    // The second argument is the highest value accepted, itself included: 999999 is read and
    // 1000000 refused. The 15-digit value passes as a whole number and is stopped only by this
    // limit.
    plat::IniStorage storage(dir.path.string(), 999999);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(storage.read_number("ozu.ini", "ozu", "highscore1", 0), 0);
    EXPECT_EQ(storage.read_number("ozu.ini", "ozu", "highscore2", 0), 999999);
    EXPECT_EQ(storage.read_number("ozu.ini", "ozu", "highscore3", 0), 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "hijaa: " + (dir.path / "ozu.ini").string() +
                        ": highscore1 = 999999999999999 is more than any level reached (at most "
                        "999999); using 0\n"
                        "hijaa: " +
                        (dir.path / "ozu.ini").string() +
                        ": highscore3 = 1000000 is more than any level reached (at most 999999); "
                        "using 0\n");
    // The file is a high-score list all the same: the next save replaces it, keeping nothing.
    ASSERT_TRUE(storage.write_numbers("ozu.ini", "ozu", {{"highscore1", 3}}));
    EXPECT_EQ(names_in(dir.path), (std::set<std::string>{"ozu.ini"}));
}

// ---- the temporary file ---------------------------------------------------------------------

struct TempNameCase {
    const char* name;
    // At the name a fixed-name save would use; a link leads to the file in elsewhere.
    std::function<void(const TempFolder& dir, const TempFolder& elsewhere)> plant;
};

class PlantedTempName : public ::testing::TestWithParam<TempNameCase> {};

// Whatever stands at ozu.ini.tmp, the save must succeed without using it. The second folder holds
// the link's target, so a write that followed the link would show up there.
TEST_P(PlantedTempName, NeitherRedirectsNorStopsTheSave) {
    TempFolder dir, elsewhere;
    elsewhere.write("target", "not the game's");
    GetParam().plant(dir, elsewhere);
    // Takes the type of the entry itself, a link staying a link, to compare with after the save.
    const auto planted = fs::symlink_status(dir.path / "ozu.ini.tmp").type();
    plat::IniStorage storage(dir.path.string());
    ASSERT_TRUE(storage.write_numbers("ozu.ini", "ozu", {{"highscore1", 9}}));
    // Had the list been written through the link and the link then renamed, ozu.ini would now be a
    // symlink. Not following links is what lets this check see that.
    EXPECT_EQ(fs::symlink_status(dir.path / "ozu.ini").type(), fs::file_type::regular);
    EXPECT_EQ(plat::IniStorage(dir.path.string()).read_number("ozu.ini", "ozu", "highscore1", 0),
              9);
    EXPECT_EQ(fs::file_size(elsewhere.path / "target"), 14u);
    EXPECT_EQ(fs::symlink_status(dir.path / "ozu.ini.tmp").type(), planted);  // left alone
}

INSTANTIATE_TEST_SUITE_P(
    Things, PlantedTempName,
    ::testing::Values(TempNameCase{"Symlink",
                                   [](const TempFolder& d, const TempFolder& elsewhere) {
                                       // Where the link would lead the list: outside the folder.
                                       fs::create_symlink(elsewhere.path / "target",
                                                          d.path / "ozu.ini.tmp");
                                   }},
                      TempNameCase{"Fifo",
                                   [](const TempFolder& d, const TempFolder&) {
                                       // Opening a FIFO for plain writing waits for a reader, so a
                                       // save that used this name would hang.
                                       ASSERT_EQ(::mkfifo((d.path / "ozu.ini.tmp").c_str(), 0644),
                                                 0);
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// A temporary is cleared only if it is old, has a six-character suffix and is no link. Of the
// names here just ozu.ini.tmp-Ab3dE9 meets all three.
TEST(IniStorage, OnlyStaleTemporariesOfItsOwnPatternAreCleared) {
    TempFolder dir;
    auto age = [&](const std::string& name) {
        // Sets the access and modification times to an hour ago. AT_SYMLINK_NOFOLLOW makes the
        // link itself old; without it the time would go to notes.txt and the link would stay
        // young.
        const timespec old[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (dir.path / name).c_str(), old, AT_SYMLINK_NOFOLLOW), 0);
    };
    for (const char* name : {"ozu.ini.tmp-Ab3dE9", "ozu.ini.tmp-young1", "ozu.ini.tmp-short",
                             "ozu.ini.tmp", "notes.txt"})
        dir.write(name, "x");
    fs::create_symlink(dir.path / "notes.txt", dir.path / "ozu.ini.tmp-link12");
    // All but ozu.ini.tmp-young1 are aged, so youth is the only thing that can spare that file,
    // and the others must survive for another reason: "short" has five characters, and "link12"
    // has six but is a link.
    for (const char* name : {"ozu.ini.tmp-Ab3dE9", "ozu.ini.tmp-short", "ozu.ini.tmp", "notes.txt",
                             "ozu.ini.tmp-link12"})
        age(name);
    plat::IniStorage storage(dir.path.string());
    ASSERT_TRUE(storage.write_numbers("ozu.ini", "ozu", {{"highscore1", 2}}));
    EXPECT_EQ(names_in(dir.path),
              (std::set<std::string>{"ozu.ini", "ozu.ini.tmp-young1", "ozu.ini.tmp-short",
                                     "ozu.ini.tmp", "notes.txt", "ozu.ini.tmp-link12"}));
}

}  // namespace
