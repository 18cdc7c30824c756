// The high-score file on disk: what counts as a stored number, and files that a crash, a
// disk fault or a curious player may leave behind.
#include "platform/ini_storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed with everything in it.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "hijaa_ini_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
};

// ---- parse_whole_number --------------------------------------------------------------------

struct NumberCase {
    const char* text;
    std::optional<double> expected;
};

class WholeNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(WholeNumber, AcceptsOnlyWholeNumbersOfZeroOrMore) {
    const NumberCase c = GetParam();
    EXPECT_EQ(plat::parse_whole_number(c.text), c.expected) << '"' << c.text << '"';
}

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
    double h1, h2, h3;  // what the three keys read, default 0
};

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

TEST_P(HostileFile, LoadsWithUnreadableValuesAsMissing) {
    const FileCase c = GetParam();
    TempDir dir;
    dir.write("ozu.ini", c.bytes);
    plat::IniStorage storage(dir.path.string());
    EXPECT_EQ(storage.read_number("ozu.ini", "ozu", "highscore1", 0), c.h1);
    EXPECT_EQ(storage.read_number("ozu.ini", "ozu", "highscore2", 0), c.h2);
    EXPECT_EQ(storage.read_number("ozu.ini", "ozu", "highscore3", 0), c.h3);
}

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
        FileCase{"BinaryAfterValues", "[ozu]\nhighscore1=8\n" + garbage(512), 8, 0, 0},
        FileCase{"TenMegabytes", large_file(), 0, 0, 0}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST(IniStorage, NoFileReadsTheDefaults) {
    TempDir dir;
    plat::IniStorage storage(dir.path.string());
    EXPECT_EQ(storage.read_number("ozu.ini", "ozu", "highscore1", 0), 0);
    EXPECT_EQ(storage.read_number("ozu.ini", "ozu", "highscore1", 3), 3);
    EXPECT_FALSE(fs::exists(dir.path / "ozu.ini"));  // reading creates nothing
}

TEST(IniStorage, AFolderInPlaceOfTheFileReadsTheDefaults) {
    TempDir dir;
    fs::create_directory(dir.path / "ozu.ini");
    plat::IniStorage storage(dir.path.string());
    EXPECT_EQ(storage.read_number("ozu.ini", "ozu", "highscore1", 0), 0);
}

TEST(IniStorage, WrittenNumbersReadBackAndReplaceTheOldFile) {
    TempDir dir;
    dir.write("ozu.ini", "[ozu]\nhighscore1=junk\nhighscore2=1\n");
    plat::IniStorage storage(dir.path.string());
    EXPECT_EQ(storage.read_number("ozu.ini", "ozu", "highscore1", 0), 0);
    ASSERT_TRUE(storage.write_numbers("ozu.ini", "ozu",
                                      {{"highscore1", 12}, {"highscore2", 5}, {"highscore3", 2}}));
    // The same object must not answer from what it read before the write.
    EXPECT_EQ(storage.read_number("ozu.ini", "ozu", "highscore1", 0), 12);
    plat::IniStorage fresh(dir.path.string());
    EXPECT_EQ(fresh.read_number("ozu.ini", "ozu", "highscore1", 0), 12);
    EXPECT_EQ(fresh.read_number("ozu.ini", "ozu", "highscore2", 0), 5);
    EXPECT_EQ(fresh.read_number("ozu.ini", "ozu", "highscore3", 0), 2);
    EXPECT_FALSE(fs::exists(dir.path / "ozu.ini.tmp"));
}

TEST(IniStorage, AWriteCutShortLeavesTheOldList) {
    TempDir dir;
    dir.write("ozu.ini", "[ozu]\nhighscore1=9\nhighscore2=4\nhighscore3=2\n");
    plat::IniStorage storage(dir.path.string());
    // The "crash" removes the finished temporary file before it can replace the old one.
    storage.before_rename = [&] { fs::remove(dir.path / "ozu.ini.tmp"); };
    EXPECT_FALSE(storage.write_numbers("ozu.ini", "ozu", {{"highscore1", 30}}));
    plat::IniStorage fresh(dir.path.string());
    EXPECT_EQ(fresh.read_number("ozu.ini", "ozu", "highscore1", 0), 9);
    EXPECT_EQ(fresh.read_number("ozu.ini", "ozu", "highscore3", 0), 2);
}

TEST(IniStorage, AWriteIntoAMissingFolderFailsWithoutThrowing) {
    TempDir dir;
    plat::IniStorage storage((dir.path / "gone").string());
    EXPECT_FALSE(storage.write_numbers("ozu.ini", "ozu", {{"highscore1", 3}}));
    EXPECT_EQ(storage.read_number("ozu.ini", "ozu", "highscore1", 0), 0);
}

}  // namespace
