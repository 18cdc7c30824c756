// The shell through the real binary: the splash's trace and capture, seeding, the
// high-score file on disk, the menu round trips and the store links, and the one-line
// failures for bad command lines, bad scripts and missing assets.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shell/store_links.h"
#include "tests/shell/hijaa_run.h"

namespace {

using nlohmann::json;
using shell_test::Ran;
using shell_test::run_hijaa;
using test::TempFolder;

// ---- PNG files ---------------------------------------------------------------------------------

std::uint32_t crc32(const std::string& bytes, std::size_t from, std::size_t n) {
    // The sum starts from all ones and is complemented at the end, as PNG's checksum requires;
    // started from zero, leading zero bytes would leave no mark on it.
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = from; i < from + n; ++i) {
        // The cast keeps a byte such as 0x89 from being widened as a negative number, which would
        // flip the upper 24 bits of the sum as well.
        c ^= static_cast<unsigned char>(bytes[i]);
        // The sum is worked out bit by bit, lowest bit first. 0u - (c & 1u) is all ones when the
        // bit about to fall out is set and zero otherwise, so the polynomial is applied or skipped
        // without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Reads four bytes, highest first, as PNG stores its numbers: 00 00 02 D0 gives 720. The index is
// not checked here, so the caller must know that at + 4 bytes are there.
std::uint32_t be32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

struct PngSize {
    std::uint32_t width = 0, height = 0;
};

// Checks the signature and every chunk's length and checksum, IHDR first and IEND last.
PngSize expect_valid_png(const std::string& path) {
    const std::string b = shell_test::read_file(path);
    PngSize size;
    // Eight bytes with no zero among them, so building the string from a plain literal loses
    // nothing. A file shorter than that gives a shorter substr and fails the comparison.
    const std::string signature = "\x89PNG\r\n\x1a\n";
    EXPECT_EQ(b.substr(0, 8), signature) << path;
    std::size_t at = 8;
    std::vector<std::string> chunks;
    // Twelve bytes are the least a chunk can take: four of length, four of type and four of
    // checksum, with no data. Fewer bytes than that cannot be a chunk and end the walk.
    while (at + 12 <= b.size()) {
        std::uint32_t length = be32(b, at);
        // A chunk that claims more data than the file holds ends the walk with at still short of
        // the end, so the size check after the loop reports it and nothing is read past the last
        // byte.
        if (at + 12 + length > b.size()) break;
        std::string type = b.substr(at + 4, 4);
        // The stored checksum follows the data, at + 8 + length. It covers the type and the data
        // but not the length field, hence the start at at + 4 and the count of 4 + length.
        EXPECT_EQ(be32(b, at + 8 + length), crc32(b, at + 4, 4 + length)) << type;
        // The data of IHDR begins with the width and then the height. If no such chunk turns up
        // the size stays 0 by 0, which fails the callers' size checks too.
        if (type == "IHDR") size = {be32(b, at + 8), be32(b, at + 12)};
        chunks.push_back(type);
        at += 12 + length;
    }
    // The chunks must fill the file exactly: a cut-off chunk leaves at too small, and so do a few
    // stray bytes after the last one.
    EXPECT_EQ(at, b.size()) << path;
    EXPECT_FALSE(chunks.empty());
    // EXPECT does not leave the function on a failure, so front and back need this guard against
    // an empty list.
    if (!chunks.empty()) {
        EXPECT_EQ(chunks.front(), "IHDR");
        EXPECT_EQ(chunks.back(), "IEND");
        EXPECT_NE(std::find(chunks.begin(), chunks.end(), "IDAT"), chunks.end());
    }
    return size;
}

// ---- the splash ------------------------------------------------------------------------------

json entity(const json& state, const std::string& kind) {
    // Gives a copy of the first entity of the kind in the order of the dump. The state must be a
    // real dump with an entities list, because indexing a const json by a missing key is
    // undefined; callers check for null first.
    for (const auto& e : state["entities"])
        if (e["kind"] == kind) return e;
    // A null json stands for no such entity, which lets a test check that something has gone as
    // easily as that it is there.
    return nullptr;
}

TEST(HarnessSplash, TraceHoldsTheTimelineAndTheCaptureIsTheWholeView) {
    TempFolder dir;
    // The three dumps fall in the middle of the logo's shrinking, just after it, and on the first
    // frame of the menu. The capture at 120 falls before the menu replaces the splash at 172.
    Ran ran = run_hijaa({"--headless", "--frames", "200", "--trace", "-", "--dump", "66,73,172",
                         "--capture", "120:splash.png", "--data-dir", dir.path.string()},
                        dir.path);
    ASSERT_EQ(ran.code, 0) << ran.err;
    EXPECT_EQ(ran.err, "");
    auto lines = ran.trace();
    ASSERT_FALSE(lines.empty());
    // The checks further down pick lines by these two keys, so a line lacking either stops the
    // test here with its text.
    for (const auto& l : lines) {
        ASSERT_TRUE(l.contains("frame") && l.contains("event")) << l.dump();
    }
    EXPECT_EQ(lines.back(), json::parse(R"({"frame":200,"event":"exit","code":0})"));

    // Events are flattened into short strings so that one comparison covers frame, name, order and
    // number at once; an extra event fails the test just as a missing one does.
    std::vector<std::string> screens, sounds, setup;
    for (const auto& l : ran.events("screen"))
        screens.push_back(std::to_string(l["frame"].get<int>()) + " " +
                          l["name"].get<std::string>());
    // Sounds after the menu opens are left out. The menu's music is still in the list, because it
    // starts at 133, well before the change of room at 172.
    for (const auto& l : ran.events("sound"))
        if (l["frame"] <= 172)
            sounds.push_back(std::to_string(l["frame"].get<int>()) + " " +
                             l["name"].get<std::string>() + " " + l["priority"].dump() + " " +
                             l["loop"].dump());
    // The cut at 172 keeps the list to the ad calls made during start-up; the menu's banner is
    // created one frame later, as the menu test below shows.
    for (const auto& l : ran.events("ad"))
        if (l["frame"] <= 172)
            setup.push_back(l["frame"].dump() + " " + l["call"].get<std::string>() +
                            l["args"].dump());
    EXPECT_EQ(screens, (std::vector<std::string>{"0 room_splash", "172 room_mm"}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"40 snd_woosh_2 0 false", "60 snd_woosh_1 0 false",
                                                "87 snd_wink 0 false", "133 music_mm 0 true"}));
    EXPECT_EQ(setup, (std::vector<std::string>{"2 child_directed[false]", "2 under_age[false]",
                                               "2 max_rating[3]", "2 init[]"}));

    const json at66 = ran.state_at(66), at73 = ran.state_at(73), at172 = ran.state_at(172);
    // A frame without a dump comes back as null, and looking for entities in it would be
    // undefined, so the test must stop here and not merely record a failure.
    ASSERT_FALSE(at66.is_null() || at73.is_null() || at172.is_null());
    const json logo66 = entity(at66, "splash_logo"), logo73 = entity(at73, "splash_logo");
    // Json numbers are compared without any tolerance, so the traced scale must parse to exactly
    // 0.91. Between the two dumps the scale falls from 0.91 to 0.7 while go moves from 2 to 3.
    EXPECT_EQ(logo66["xscale"], 0.91);
    EXPECT_EQ(logo66["values"]["go"], 2);
    EXPECT_EQ(logo73["xscale"], 0.7);
    EXPECT_EQ(logo73["yscale"], 0.7);
    EXPECT_EQ(logo73["values"]["go"], 3);
    EXPECT_EQ(logo73["timers"], json::parse(R"({"1":14,"2":60})"));
    EXPECT_EQ(logo73["alpha"], 1);
    const json caption = entity(at73, "splash_logo_txt");
    EXPECT_EQ(caption["alpha"], 1);
    EXPECT_EQ(caption["xscale"], 0.7);
    EXPECT_TRUE(entity(at172, "splash_logo").is_null());
    EXPECT_FALSE(entity(at172, "O_newgame").is_null());
    const json& g = at172["global"];
    // No seed is given, so the word differs between runs and only its range can be checked: 0 to
    // 835, both ends included.
    EXPECT_GE(g["word"].get<int>(), 0);
    EXPECT_LE(g["word"].get<int>(), 835);
    EXPECT_EQ(g["helpz"], 10);
    EXPECT_EQ(g["levelz"], 1);
    EXPECT_EQ(g["thisisos"], 1);
    EXPECT_EQ(g["adshowtime"], -40);
    // The data folder holds no score file in this run, so all three scores must start at zero.
    for (const char* key : {"highscore1", "highscore2", "highscore3"}) EXPECT_EQ(g[key], 0) << key;

    const PngSize size = expect_valid_png(dir / "splash.png");
    EXPECT_EQ(size.width, 720u);
    EXPECT_EQ(size.height, 1280u + 90u);
}

// ---- seeding -------------------------------------------------------------------------------

json menu_state(const std::vector<std::string>& extra) {
    // Each call has its own data folder, so nothing saved by one run can reach the next and make
    // two states differ or agree by accident.
    TempFolder dir;
    // The run ends at the very frame it dumps: the state for 172, the first frame of the menu, has
    // to be written before the exit.
    std::vector<std::string> args = {"--headless", "--frames",   "172",
                                     "--dump",     "172",        "--trace",
                                     "-",          "--data-dir", dir.path.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    Ran ran = run_hijaa(args, dir.path);
    EXPECT_EQ(ran.code, 0) << ran.err;
    return ran.state_at(172);
}

TEST(HarnessSeed, ChangesFromRunToRunUnlessGiven) {
    std::set<int> words;
    // A set keeps equal words once, so it has a single member only if all three runs agree. With
    // 836 words equally likely that happens by chance about once in 700,000 times, where two runs
    // would clash once in 836.
    for (int run = 0; run < 3; ++run) words.insert(menu_state({})["global"]["word"].get<int>());
    EXPECT_GT(words.size(), 1u) << "three unseeded runs drew the same word";
    const json a = menu_state({"--seed", "42"}), b = menu_state({"--seed", "42"});
    // Two missing dumps would both be null and compare equal, so the comparison below means
    // something only after this check.
    ASSERT_FALSE(a.is_null());
    // The whole state is compared and not only the word, so anything that varies from run to run,
    // such as a folder's path or the time of day, would break this if it entered the dump.
    EXPECT_EQ(a, b);
}

// ---- the high-score file on disk ------------------------------------------------------------

struct FileCase {
    const char* name;
    std::string bytes;
    int h1, h2, h3;
    const char* said = "";  // what the lines on standard error say, one a fault
    int lines = 0;
};

class HarnessScoreFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(HarnessScoreFile, LoadsWithUnreadableValuesAsZero) {
    const FileCase& c = GetParam();
    TempFolder dir;
    dir.write("ozu.ini", c.bytes);
    // The dump at frame 0 shows the scores as loading left them, before any play could change
    // them.
    Ran ran = run_hijaa({"--headless", "--frames", "3", "--dump", "0", "--trace", "-", "--data-dir",
                         dir.path.string()},
                        dir.path);
    // A bad score file is never a reason to stop: whatever it holds, the run must finish with code
    // 0 and report the trouble on standard error only.
    ASSERT_EQ(ran.code, 0) << ran.err;
    const json state = ran.state_at(0);
    ASSERT_FALSE(state.is_null());
    EXPECT_EQ(state["global"]["highscore1"], c.h1);
    EXPECT_EQ(state["global"]["highscore2"], c.h2);
    EXPECT_EQ(state["global"]["highscore3"], c.h3);
    EXPECT_EQ(shell_test::read_file(dir / "ozu.ini"), c.bytes);  // start-up writes nothing
    // The count is exact, so a good file must leave standard error empty, and Mixed must give two
    // lines, one for seven and one for -2.
    EXPECT_EQ(ran.stderr_lines(), c.lines) << ran.err;
    if (c.lines > 0) {
        // The text is searched as a whole, so with two lines it is enough that one of them holds
        // the file's path and one the reason.
        EXPECT_NE(ran.err.find(dir / "ozu.ini"), std::string::npos) << ran.err;
        EXPECT_NE(ran.err.find(c.said), std::string::npos) << ran.err;
    }
}

std::string binary_garbage() {
    std::string s;
    // The factor is odd, so 256 steps in a row visit every byte value once before the pattern
    // repeats. The 3000 bytes therefore hold zeros, control characters and high bytes, and are the
    // same in every run.
    for (int i = 0; i < 3000; ++i) s += static_cast<char>((i * 7919 + 13) % 256);
    return s;
}

// Whole scores in the wrong order are put highest first without a word: 2, 9, 1 loads as 9, 2, 1.
// A rejected value leaves a zero in its own place, so Huge gives 0, 40, 0. The third key is absent
// there and counts as zero without a line of its own.
INSTANTIATE_TEST_SUITE_P(
    Files, HarnessScoreFile,
    ::testing::Values(
        FileCase{"Good", "[ozu]\nhighscore1=15\nhighscore2=9\nhighscore3=2\n", 15, 9, 2},
        FileCase{"Mixed", "[ozu]\nhighscore1=7\nhighscore2=seven\nhighscore3=-2\n", 7, 0, 0,
                 "not a whole number", 2},
        FileCase{"Garbage", binary_garbage(), 0, 0, 0, "binary", 1},
        FileCase{"Unsorted", "[ozu]\nhighscore1=2\nhighscore2=9\nhighscore3=1\n", 9, 2, 1},
        // Wider than the board can draw beside the medal: no level anyone reached.
        FileCase{"Huge", "[ozu]\nhighscore1=999999999999999\nhighscore2=40\n", 0, 40, 0,
                 "highscore1 = 999999999999999 is more than any level", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the menu through scripts ------------------------------------------------------------------

std::vector<std::string> script_lines(const Ran& ran, std::int64_t from) {
    // Turns the trace from a given frame on into lines such as "300 sound sound_click2 1": frame,
    // event, then whichever of name, call and type it has, then the priority. Dumps and the exit
    // line are left out, so expected lists show only what the game did.
    std::vector<std::string> out;
    for (const auto& l : ran.trace()) {
        if (l["frame"] < from || l["event"] == "state" || l["event"] == "exit") continue;
        std::ostringstream line;
        line << l["frame"].get<std::int64_t>() << ' ' << l["event"].get<std::string>();
        for (const char* key : {"name", "call", "type"})
            if (l.contains(key)) line << ' ' << l[key].get<std::string>();
        if (l.contains("priority")) line << ' ' << l["priority"].get<int>();
        out.push_back(line.str());
    }
    return out;
}

TEST(HarnessMenu, RoundTripsToTheHighScoresAndTheDictionaryKeepTheMusic) {
    TempFolder dir;
    dir.write("ozu.ini", "[ozu]\nhighscore1=12\nhighscore2=4\n");
    dir.write("script.txt",
              "# splash, then the high scores and back, then the dictionary and back\n"
              "300 tap-kind O_highscores\n"
              "400 tap-kind O_3awda\n"
              "\n"
              "500 tap-kind O_qamoos\n"
              "600 tap-kind O_3awda\n");
    // The captures fall between the taps: 290 is the menu before the first tap, and 350 lies
    // within the stay on the high scores from 306 to 406. File names without a folder are taken
    // from the temporary folder.
    Ran ran = run_hijaa({"--headless", "--frames", "700", "--trace", "-", "--script", "script.txt",
                         "--ad-load-ms", "500", "--data-dir", dir.path.string(), "--capture",
                         "290:menu.png", "--capture", "350:highscores.png"},
                        dir.path);
    ASSERT_EQ(ran.code, 0) << ran.err;
    // The menu's loader asked at 194; the load took 500 ms (30 frames). The show at 306
    // opens a 40 s window, so nothing more is loaded or shown in this run.
    const std::vector<std::string> expected = {
        "172 screen room_mm",
        "173 ad banner_create",
        "174 ad_notify banner_loaded",
        "194 ad interstitial_load",
        "224 ad_notify interstitial_loaded",
        "300 sound sound_click2 1",
        "306 ad interstitial_show",
        "306 screen room_highscores",
        "307 ad_notify interstitial_fully_shown",
        "307 ad_notify interstitial_dismissed",
        "400 sound sound_click 0",
        "406 screen room_mm",
        "500 sound sound_click2 1",
        "506 screen room_qamoos",
        "600 sound sound_click 0",
        "606 screen room_mm",
    };
    // The comparison is exact, so it also proves what is absent: no second load or show of an ad
    // on the later visits to the menu. A tap sounds in its own frame and the room changes six
    // frames after it.
    EXPECT_EQ(script_lines(ran, 172), expected);
    // The count runs over the whole trace, not just the part from 172 on, because the music starts
    // at 133 while the splash is still up. One start and no stop event together mean that it
    // played on through all four changes of room.
    int music = 0;
    for (const auto& l : ran.trace()) {
        EXPECT_NE(l["event"], "stop") << l.dump();
        music += l["event"] == "sound" && l["name"] == "music_mm";
    }
    EXPECT_EQ(music, 1);
    for (const char* png : {"menu.png", "highscores.png"}) {
        const PngSize size = expect_valid_png(dir / png);
        EXPECT_EQ(size.width, 720u) << png;
        EXPECT_EQ(size.height, 1370u) << png;
    }
}

struct LinksCase {
    const char* platform;
    // The number that store_links_for takes for this platform. Several platform names share one
    // number, and so share one set of links.
    int code;
};

class HarnessLinks : public ::testing::TestWithParam<LinksCase> {};

TEST_P(HarnessLinks, OpenTheConfiguredStoreForms) {
    const LinksCase c = GetParam();
    TempFolder dir;
    dir.write("script.txt", "200 tap-kind O_ouirapps\n220 tap-kind O_myad_click\n");
    Ran ran = run_hijaa({"--headless", "--frames", "240", "--trace", "-", "--script", "script.txt",
                         "--platform", c.platform, "--data-dir", dir.path.string()},
                        dir.path);
    ASSERT_EQ(ran.code, 0) << ran.err;
    // The expected links are read from the same table the game is built with, so a changed link
    // needs no change here. What the test pins is which of the two each button opens, and when.
    const shell::StoreLinks configured = shell::store_links_for(c.code);
    std::vector<std::string> opened;
    for (const auto& l : ran.events("link"))
        opened.push_back(l["frame"].dump() + " " + l["url"].get<std::string>());
    // Each link opens seven frames after its tap, 200 to 207 and 220 to 227, and the exact list
    // rules out a link opened twice.
    EXPECT_EQ(opened, (std::vector<std::string>{"207 " + configured.more_apps,
                                                "227 " + configured.promoted}));
}

INSTANTIATE_TEST_SUITE_P(Platforms, HarnessLinks,
                         ::testing::Values(LinksCase{"android", 1}, LinksCase{"windows", 1},
                                           LinksCase{"linux", 1}, LinksCase{"ios", 2}),
                         [](const auto& info) { return std::string(info.param.platform); });

// ---- failures before frame 0 ---------------------------------------------------------------

json exit_line(std::int64_t frame, int code) {
    // A braced list whose members are all pairs starting with a string becomes a json object, not
    // an array. Numbers compare by value, so the sign type that parsing picks for them does not
    // matter.
    return {{"frame", frame}, {"event", "exit"}, {"code", code}};
}

// A failure is one line on standard error, "hijaa: " and the fault. A command line that does
// not parse leaves no trace; a later failure before frame 0 leaves only the exit line.
void expect_one_line_failure(const Ran& ran, int code, const std::string& names) {
    EXPECT_EQ(ran.code, code) << ran.err;
    EXPECT_EQ(ran.stderr_lines(), 1) << ran.err;
    // rfind with a start of 0 can match only at the very beginning, which makes this a test of the
    // prefix.
    EXPECT_EQ(ran.err.rfind("hijaa: ", 0), 0u) << ran.err;
    EXPECT_NE(ran.err.find(names), std::string::npos) << ran.err;
    // Empty output is accepted because a command line that does not parse leaves none, and neither
    // does a run whose trace goes elsewhere. If there is output it must be the single exit line at
    // frame 0 with the same code, which proves that no frame ran.
    if (!ran.out.empty()) {
        EXPECT_EQ(ran.trace(), std::vector<json>{exit_line(0, code)});
    }
}

struct BadLineCase {
    const char* name;
    std::vector<std::string> args;
    const char* names;  // what the line must mention
};

class HarnessBadCommandLine : public ::testing::TestWithParam<BadLineCase> {};

TEST_P(HarnessBadCommandLine, ExitsTwoWithOneLine) {
    const BadLineCase& c = GetParam();
    TempFolder dir;
    // A script past the size limit, sparse so that it costs nothing.
    shell_test::fs::resize_file(dir.write("huge.txt", ""), std::uintmax_t{65} << 20);
    // The case's own words come last for two reasons: an option that lacks its value then has
    // nothing after it to take for one, and a case's own --trace overrides the one given here.
    std::vector<std::string> args = {"--headless", "--trace", "-"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    expect_one_line_failure(run_hijaa(args, dir.path), 2, c.names);
}

// 1000000000001 fits a 64-bit number and has to be refused by the range check, while
// 9223372036854775808 is one more than the largest signed 64-bit number and has to be refused
// while it is being read. The huge script is 65 MiB, just over the limit of 64.
INSTANTIATE_TEST_SUITE_P(
    Lines, HarnessBadCommandLine,
    ::testing::Values(
        BadLineCase{"UnknownOption", {"--fast"}, "--fast"},
        BadLineCase{"StrayWord", {"frames"}, "frames"},
        BadLineCase{"MissingValue", {"--frames"}, "--frames"},
        BadLineCase{"NegativeFrames", {"--frames", "-1"}, "-1"},
        BadLineCase{"WordForFrames", {"--frames", "ten"}, "ten"},
        BadLineCase{"FractionalSeed", {"--seed", "1.5"}, "1.5"},
        BadLineCase{"UnknownPlatform", {"--platform", "amiga"}, "amiga"},
        BadLineCase{"NetworkMaybe", {"--network", "maybe"}, "maybe"},
        BadLineCase{"EmptyDumpFrame", {"--dump", "66,,73"}, "66,,73"},
        BadLineCase{"CaptureWithoutPath", {"--capture", "120"}, "120"},
        BadLineCase{"CaptureWithoutFrame", {"--capture", "x:a.png"}, "x:a.png"},
        BadLineCase{"NegativeLoadTime", {"--ad-load-ms", "-5"}, "-5"},
        BadLineCase{
            "MissingScript", {"--script", "/nonexistent/script.txt"}, "/nonexistent/script.txt"},
        // Frame numbers stop well before any frame arithmetic could overflow.
        BadLineCase{"FramesPastTheLast", {"--frames", "1000000000001"}, "1000000000001"},
        BadLineCase{"FramesPastTheLargestNumber",
                    {"--frames", "9223372036854775808"},
                    "9223372036854775808"},
        BadLineCase{"DumpPastTheLast", {"--dump", "5,1000000000001"}, "1000000000001"},
        BadLineCase{
            "CapturePastTheLast", {"--capture", "1000000000001:a.png"}, "1000000000001:a.png"},
        BadLineCase{"ScriptIsAFolder", {"--script", "/"}, "/ is a folder"},
        BadLineCase{
            "ScriptIsEndless", {"--script", "/dev/zero"}, "/dev/zero is not a regular file"},
        BadLineCase{"ScriptIsHuge", {"--script", "huge.txt"}, "huge.txt is larger than 64 MiB"},
        BadLineCase{"TraceIntoAFolder", {"--trace", "/"}, "cannot write the trace to /"}),
    [](const auto& info) { return std::string(info.param.name); });

// This cannot be a row of the table above, whose test puts --headless in front of every case.
TEST(HarnessBadCommandLine, DismissTimeIsForHeadlessRunsOnly) {
    TempFolder dir;
    expect_one_line_failure(run_hijaa({"--ad-dismiss-ms", "5", "--frames", "1"}, dir.path), 2,
                            "--ad-dismiss-ms");
}

struct BadScriptCase {
    const char* name;
    const char* line;
};

class HarnessBadScript : public ::testing::TestWithParam<BadScriptCase> {};

TEST_P(HarnessBadScript, ExitsTwoNamingTheLine) {
    const BadScriptCase c = GetParam();
    TempFolder dir;
    // The fault is on the third line, after a comment and a good event.
    dir.write("script.txt", std::string("# warm-up\n10 tap 360 640\n") + c.line + "\n20 tap 1 1\n");
    Ran ran = run_hijaa({"--headless", "--frames", "30", "--trace", "-", "--script", "script.txt"},
                        dir.path);
    // The comment line counts, so the number is the one an editor shows. The helper also demands
    // an exit at frame 0, so the whole script is checked before the good tap at frame 10 could
    // run.
    expect_one_line_failure(ran, 2, "line 3");
}

// A wrong kind is refused up front like a wrong word, not when its frame comes. The last two
// number cases lie on either side of a limit: 9223372036854775807 is the largest signed 64-bit
// number and still reads as one, while the twenty nines fit no 64-bit number at all.
INSTANTIATE_TEST_SUITE_P(
    Lines, HarnessBadScript,
    ::testing::Values(
        BadScriptCase{"NoFrame", "press 1 2"}, BadScriptCase{"NegativeFrame", "-3 press 1 2"},
        BadScriptCase{"OnlyAFrame", "12"}, BadScriptCase{"UnknownEvent", "12 swipe 1 2"},
        BadScriptCase{"PressWithOneNumber", "12 press 100"},
        BadScriptCase{"PressWithWords", "12 press x y"},
        BadScriptCase{"TapWithExtra", "12 tap 1 2 3"},
        BadScriptCase{"KindWithoutName", "12 tap-kind"},
        BadScriptCase{"KindWithBadIndex", "12 tap-kind O_newgame first"},
        BadScriptCase{"UnknownKind", "12 tap-kind O_nothing_here"},
        BadScriptCase{"NetworkMaybe", "12 network maybe"},
        BadScriptCase{"DismissWithExtra", "12 ad-dismiss now"},
        // Its release would fall in a frame past the largest number.
        BadScriptCase{"TapInTheLastNumberedFrame", "9223372036854775807 tap 1 1"},
        BadScriptCase{"FramePastTheLast", "1000000000001 press 1 2"},
        BadScriptCase{"IndexPastTheLargestNumber", "12 tap-kind O_newgame 99999999999999999999"}),
    [](const auto& info) { return std::string(info.param.name); });

struct IndexCase {
    // Kept as text and pasted into the script, so the game's own reading of the number is tested
    // too.
    const char* index;
    bool starts_the_game;
};

class HarnessKindIndex : public ::testing::TestWithParam<IndexCase> {};

// An index past the entities standing in the kind presses nothing; it never wraps round.
TEST_P(HarnessKindIndex, PressesTheNthEntityOrNothing) {
    const IndexCase c = GetParam();
    TempFolder dir;
    dir.write("script.txt", std::string("200 tap-kind O_newgame ") + c.index + "\n");
    // Ten frames after the tap are enough for the game's room to open; index 0 proves that, and
    // without it the cases that expect nothing would prove little.
    Ran ran = run_hijaa({"--headless", "--frames", "210", "--trace", "-", "--script", "script.txt",
                         "--data-dir", dir.path.string()},
                        dir.path);
    ASSERT_EQ(ran.code, 0) << ran.err;
    bool started = false;
    for (const auto& l : ran.events("screen")) started = started || l["name"] == "room_game";
    EXPECT_EQ(started, c.starts_the_game);
}

// 4294967296 is 2 to the power 32 and becomes 0 if cut to 32 bits, which would start the game. It
// catches a narrowing that small indices cannot show.
INSTANTIATE_TEST_SUITE_P(Indices, HarnessKindIndex,
                         ::testing::Values(IndexCase{"0", true}, IndexCase{"1", false},
                                           IndexCase{"4294967296", false},
                                           IndexCase{"9223372036854775807", false}),
                         [](const auto& info) { return std::string("N") + info.param.index; });

// ---- every way out ends the trace --------------------------------------------------------

struct ExitCase {
    const char* name;
    std::vector<std::string> args;
    // An empty string means that the run gets no --script option at all.
    const char* script;
    int code;
    std::int64_t frame;  // of the exit line
    std::vector<std::string> env{};
};

// Without a display the window build must not fall back to running unseen.
const std::vector<std::string> no_display = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};

class HarnessExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(HarnessExit, WritesTheExitLineLast) {
    const ExitCase& c = GetParam();
    TempFolder dir;
    // The trace goes to a file in the temporary folder, so the test reads what really reached the
    // disk by the time the process ended, on the failing ways out as well.
    std::vector<std::string> args = {"--trace", "trace.jsonl", "--data-dir", dir.path.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    if (*c.script) {
        dir.write("script.txt", c.script);
        args.insert(args.end(), {"--script", "script.txt"});
    }
    std::vector<std::string> env = c.env;
    env.push_back("XDG_RUNTIME_DIR=" + dir.path.string());  // no display server there either
    Ran ran = run_hijaa(args, dir.path, env);
    EXPECT_EQ(ran.code, c.code) << ran.err;
    // A clean finish must leave standard error empty, and every failure must leave exactly one
    // line.
    EXPECT_EQ(ran.stderr_lines(), c.code == 0 ? 0 : 1) << ran.err;
    std::istringstream trace(shell_test::read_file(dir / "trace.jsonl"));
    std::string line, last;
    while (std::getline(trace, line)) last = line;
    // last stays empty if the trace is missing or empty, and parsing an empty string would throw
    // and hide the real reason.
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(json::parse(last), exit_line(c.frame, c.code));
}

// Failures found before the first frame exit at 0. A capture is saved only when its frame comes,
// so a path that cannot be written is reported at 10, after ten good frames. The codes tell the
// causes apart: 2 for the command line, script or capture, 3 for assets and 4 for the display.
INSTANTIATE_TEST_SUITE_P(
    Ways, HarnessExit,
    ::testing::Values(
        ExitCase{"Finished", {"--headless", "--frames", "5"}, "", 0, 5},
        ExitCase{"BadScriptLine", {"--headless", "--frames", "5"}, "3 hop\n", 2, 0},
        ExitCase{"UnknownKind", {"--headless", "--frames", "5"}, "3 tap-kind O_none\n", 2, 0},
        ExitCase{"MissingAssets", {"--headless", "--assets", "/nonexistent"}, "", 3, 0},
        ExitCase{"CaptureCannotBeSaved",
                 {"--headless", "--frames", "20", "--capture", "10:/nonexistent/a.png"},
                 "",
                 2,
                 10},
        ExitCase{"NoDisplay", {"--frames", "5"}, "", 4, 0, no_display}),
    [](const auto& info) { return std::string(info.param.name); });

// /dev/full opens without complaint and refuses every write, so the error shows only once the
// trace is written or flushed. That is why the code is 4 here, while a trace path that is a folder
// gives 2.
TEST(HarnessExit, ATraceThatCannotBeWrittenFails) {
    TempFolder dir;
    Ran ran = run_hijaa(
        {"--headless", "--frames", "30", "--trace", "/dev/full", "--data-dir", dir.path.string()},
        dir.path);
    expect_one_line_failure(ran, 4,
                            "cannot write the trace to /dev/full (No space left on device)");
}

// ---- the window build ------------------------------------------------------------------------

TEST(HarnessWindow, WithoutADisplaySaysSoInOneLine) {
    TempFolder dir;
    std::vector<std::string> env = no_display;
    env.push_back("XDG_RUNTIME_DIR=" + dir.path.string());
    // With no --headless this is the window build, and with no --trace its standard output must
    // stay empty or the helper takes it for a trace.
    Ran ran = run_hijaa({"--frames", "5", "--data-dir", dir.path.string()}, dir.path, env);
    expect_one_line_failure(ran, 4, "no display to open a window on");
}

class HarnessScreenless : public ::testing::TestWithParam<const char*> {};

// Asked for by name, a driver without a screen runs the window build unseen. Without a sound
// card the sound library stays quiet: the game's own line is all there is.
TEST_P(HarnessScreenless, RunsWhenAskedForByName) {
    TempFolder dir;
    // The window build loads the system's graphics drivers, whose allocations LeakSanitizer
    // takes for leaks of ours in the sanitizer build; the headless runs look after our own.
    Ran ran = run_hijaa({"--frames", "5", "--data-dir", dir.path.string()}, dir.path,
                        {std::string("SDL_VIDEODRIVER=") + GetParam(), "SDL_AUDIODRIVER=alsa",
                         "ASAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(ran.code, 0) << ran.err;
    // The result depends on the machine: one with a sound card prints nothing, one without prints
    // the single line about sound. Both are accepted, and anything else on standard error is not.
    EXPECT_LE(ran.stderr_lines(), 1) << ran.err;
    if (!ran.err.empty()) {
        EXPECT_EQ(ran.err.rfind("hijaa: no sound", 0), 0u) << ran.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, HarnessScreenless, ::testing::Values("offscreen", "dummy"));

// ---- missing assets ---------------------------------------------------------------------------

const std::string bake_command = "--target bake";

TEST(HarnessAssets, MissingFolderNamesTheManifestAndTheBake) {
    TempFolder dir;
    Ran ran = run_hijaa({"--headless", "--frames", "5", "--assets", "/nonexistent"}, dir.path);
    expect_one_line_failure(ran, 3, "/nonexistent/manifest.json");
    // The helper has already checked that there is one line only, so the file's name and the
    // command that makes it must both stand in that line.
    EXPECT_NE(ran.err.find(bake_command), std::string::npos) << ran.err;
}

// A copy of the baked folder whose manifest has been edited.
struct EditedAssets {
    TempFolder dir;
    // The manifest is read when the object is made and lives in memory from then on. A test edits
    // it first and calls write afterwards; later edits do not reach the folder.
    json manifest =
        json::parse(shell_test::read_file(std::string(HIJAA_ASSETS_DIR) + "/manifest.json"));
    std::string write() {
        // The three folders are links into the bake, so a copy costs almost nothing, but writing
        // through them would change the bake itself. Making a link that already exists throws, so
        // write can be called once for each object.
        for (const char* sub : {"pictures", "sounds", "fonts"})
            shell_test::fs::create_directory_symlink(shell_test::fs::path(HIJAA_ASSETS_DIR) / sub,
                                                     dir.path / sub);
        dir.write("manifest.json", manifest.dump());
        return dir.path.string();
    }
};

// The control for the tests that follow: a linked folder with an unchanged manifest must run, so
// their failures come from the edit and not from the way the copy is made.
TEST(HarnessAssets, TheCopyItselfRuns) {
    EditedAssets assets;
    const std::string folder = assets.write();
    Ran ran = run_hijaa({"--headless", "--frames", "5", "--assets", folder}, assets.dir.path);
    EXPECT_EQ(ran.code, 0) << ran.err;
}

TEST(HarnessAssets, AMissingPictureFileIsNamed) {
    EditedAssets assets;
    // Only the path in the manifest changes. The %d stands for the frame number, and frame 0 is
    // the first file found missing, so the message must name 0.png.
    assets.manifest["pictures"]["S_logo"]["files"] = "pictures/S_logo_gone/%d.png";
    const std::string folder = assets.write();
    Ran ran = run_hijaa({"--headless", "--frames", "5", "--assets", folder}, assets.dir.path);
    expect_one_line_failure(ran, 3, "pictures/S_logo_gone/0.png");
    EXPECT_NE(ran.err.find(bake_command), std::string::npos) << ran.err;
}

TEST(HarnessAssets, AMissingSoundFileIsNamed) {
    EditedAssets assets;
    assets.manifest["sounds"]["music_mm"]["file"] = "sounds/music_gone.ogg";
    const std::string folder = assets.write();
    Ran ran = run_hijaa({"--headless", "--frames", "5", "--assets", folder}, assets.dir.path);
    expect_one_line_failure(ran, 3, "sounds/music_gone.ogg");
}

TEST(HarnessAssets, APictureTheShellNamesButTheBakeLacksIsNamed) {
    EditedAssets assets;
    // Here the entry itself goes while its files stay, so the failure must come from comparing the
    // names the shell uses with those in the manifest, and the message can give only the name.
    assets.manifest["pictures"].erase("spr_logo_shadow");
    const std::string folder = assets.write();
    Ran ran = run_hijaa({"--headless", "--frames", "5", "--assets", folder}, assets.dir.path);
    expect_one_line_failure(ran, 3, "spr_logo_shadow");
    EXPECT_NE(ran.err.find(bake_command), std::string::npos) << ran.err;
}

// ---- broken assets ---------------------------------------------------------------------------

enum class Damage { truncated, zeroed };

// Truncated keeps the first half, so 1001 bytes become 500 and the size gives it away. Zeroed
// keeps the size, so only a check of the contents can find it. The two are reported in different
// words.
std::string damaged(const std::string& bytes, Damage how) {
    return how == Damage::truncated ? bytes.substr(0, bytes.size() / 2)
                                    : std::string(bytes.size(), '\0');
}

struct BrokenCase {
    const char* name;
    const char* section;  // pictures, sounds or fonts
    const char* asset;
    int frame;  // pictures only
    Damage how;
    const char* says;
};

class HarnessBrokenAsset : public ::testing::TestWithParam<BrokenCase> {};

// One file of the bake damaged in a copy of it; the rest stands as baked. Every file is
// checked before frame 0, so even a word card no headless run ever draws is found.
TEST_P(HarnessBrokenAsset, StopsBeforeFrameZeroNamingTheFileAndTheBake) {
    const BrokenCase& c = GetParam();
    EditedAssets assets;
    // This reference stays good while the lambda adds records to the files section, because adding
    // keys to a json object does not move the values already in it.
    json& entry = assets.manifest[c.section][c.asset];
    const shell_test::fs::path baked(HIJAA_ASSETS_DIR);
    // Neither writing a file nor making a link creates its folder, so this must come before the
    // first move.
    shell_test::fs::create_directories(assets.dir.path / "damaged" / c.asset);
    auto move = [&](const std::string& from, const std::string& to, bool damage) {
        // The record under the new path is that of the baked file, unchanged. An intact link
        // agrees with it and the damaged file does not, which is just what the game has to notice;
        // without a record the new path would have nothing to be checked against.
        assets.manifest["files"][to] = assets.manifest["files"][from];
        if (damage)
            assets.dir.write(to, damaged(shell_test::read_file(baked / from), c.how));
        else
            shell_test::fs::create_symlink(baked / from, assets.dir.path / to);
    };
    std::string broken;
    if (std::string(c.section) == "pictures") {
        // One pattern serves all frames of a picture, so a single frame cannot be pointed
        // elsewhere. Every frame is moved into the new folder, and only the chosen one is damaged
        // on the way.
        std::string pattern = entry["files"];
        for (int f = 0; f < entry["frames"].get<int>(); ++f) {
            std::string from = pattern,
                        to = "damaged/" + std::string(c.asset) + "/" + std::to_string(f) + ".png";
            // For frame 42 the pattern's %d becomes 42, which gives the baked file to link to or
            // damage. A pattern without %d would make replace throw.
            from.replace(from.find("%d"), 2, std::to_string(f));
            move(from, to, f == c.frame);
            if (f == c.frame) broken = to;
        }
        entry["files"] = "damaged/" + std::string(c.asset) + "/%d.png";
    } else {
        broken = "damaged/" + std::string(c.asset) + "/" +
                 shell_test::fs::path(entry["file"].get<std::string>()).filename().string();
        // The old path is read from the entry here, so the entry may be changed only after this
        // call.
        move(entry["file"], broken, true);
        entry["file"] = broken;
    }
    const std::string folder = assets.write();
    // Both builds must find the damage with the same message. They share the folder written once
    // above, and the offscreen driver lets the window build start on a machine without a screen;
    // the headless run gets it too.
    for (bool window : {false, true}) {
        SCOPED_TRACE(window ? "window" : "headless");
        std::vector<std::string> args = {"--frames", "5",          "--assets",
                                         folder,     "--data-dir", assets.dir.path.string()};
        if (!window) args.push_back("--headless");
        Ran ran = run_hijaa(args, assets.dir.path, {"SDL_VIDEODRIVER=offscreen"});
        // The message must hold the full path and the verdict together, as in
        // "damaged/S_bg_splash/0.png is truncated" after the folder's name.
        expect_one_line_failure(ran, 3, folder + "/" + broken + " is " + c.says);
        EXPECT_NE(ran.err.find(bake_command), std::string::npos) << ran.err;
    }
}

// Each of the three sections is damaged both ways. Frame 42 lies deep inside its picture, so a
// check that stopped at the first frame would miss it.
INSTANTIATE_TEST_SUITE_P(
    Files, HarnessBrokenAsset,
    ::testing::Values(
        BrokenCase{"TruncatedSplash", "pictures", "S_bg_splash", 0, Damage::truncated, "truncated"},
        BrokenCase{"ZeroedSplash", "pictures", "S_bg_splash", 0, Damage::zeroed, "damaged"},
        BrokenCase{"TruncatedWordCard", "pictures", "S_ARABIC_WORD_500_599", 42, Damage::truncated,
                   "truncated"},
        BrokenCase{"ZeroedWordCard", "pictures", "S_ARABIC_WORD_500_599", 42, Damage::zeroed,
                   "damaged"},
        BrokenCase{"TruncatedMusic", "sounds", "music_mm", 0, Damage::truncated, "truncated"},
        BrokenCase{"ZeroedPronunciation", "sounds", "sound700", 0, Damage::zeroed, "damaged"},
        BrokenCase{"TruncatedFont", "fonts", "font_highscores", 0, Damage::truncated, "truncated"},
        BrokenCase{"ZeroedFont", "fonts", "font_words", 0, Damage::zeroed, "damaged"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
    const char* name;
    std::vector<std::string> at;  // the path of the value in the manifest
    json value;
};

class HarnessManifestNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(HarnessManifestNumber, OutOfRangeIsABrokenManifest) {
    const NumberCase& c = GetParam();
    EditedAssets assets;
    // A pointer is used because it has to move one level down at each key; assigning to a
    // reference would overwrite the manifest instead. At the end it stands on the value to
    // replace.
    json* v = &assets.manifest;
    std::string where;
    for (const std::string& key : c.at) {
        v = &(*v)[key];
        where += (where.empty() ? "" : ".") + key;
    }
    *v = c.value;
    const std::string folder = assets.write();
    Ran ran = run_hijaa({"--headless", "--frames", "5", "--assets", folder}, assets.dir.path);
    expect_one_line_failure(ran, 3, folder + "/manifest.json is broken: " + where);
}

// The large values are out of reach for different types: 1e10 for a 32-bit number, 1e19 for a
// signed 64-bit one and 1e300 for both. Turning such a double into an integer is undefined in C++,
// so the range has to be checked before any conversion.
INSTANTIATE_TEST_SUITE_P(
    Values, HarnessManifestNumber,
    ::testing::Values(NumberCase{"HugeFrameCount", {"pictures", "S_logo", "frames"}, 1e10},
                      NumberCase{"NoFrames", {"pictures", "S_logo", "frames"}, 0},
                      NumberCase{"FractionalFrames", {"pictures", "S_logo", "frames"}, 2.5},
                      NumberCase{"FramesAsText", {"pictures", "S_logo", "frames"}, "two"},
                      NumberCase{"NegativeWidth", {"pictures", "S_logo", "width"}, -3},
                      NumberCase{"HugeOrigin", {"pictures", "S_logo", "xorig"}, 1e300},
                      NumberCase{"EndlessSound", {"sounds", "music_mm", "ms"}, 1e19},
                      NumberCase{"FontOfNoSize", {"fonts", "font_level", "size"}, 0},
                      NumberCase{
                          "NegativeFileSize", {"files", "sounds/music_mm.ogg", "bytes"}, -5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HarnessAssets, AManifestWithoutFileChecksAsksForANewBake) {
    EditedAssets assets;
    // The whole section goes, not one record. That is told apart from a broken value: the message
    // speaks of an older bake and gives the command for a new one.
    assets.manifest.erase("files");
    const std::string folder = assets.write();
    Ran ran = run_hijaa({"--headless", "--frames", "5", "--assets", folder}, assets.dir.path);
    expect_one_line_failure(ran, 3, "manifest.json is from an older bake");
    EXPECT_NE(ran.err.find(bake_command), std::string::npos) << ran.err;
}

}  // namespace
