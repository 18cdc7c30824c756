// gamestart: the platform code and store links, the display settings, the high scores read
// at start, the fixed values, and the advertisement set-up two frames in.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "shell/store_links.h"
#include "tests/support/rig.h"

namespace {

// A web link split into what the stores' forms fix: scheme and host, path, query.
struct Url {
    // The path keeps its leading slash, while the query is stored without its question mark. Parts
    // that the link lacks are empty.
    std::string origin, path, query;
};

Url split(const std::string& link) {
    Url u;
    auto scheme = link.find("://");
    // The search starts after the scheme's own slashes, which would otherwise be taken for the
    // start of the path. A link with no scheme is searched from its first character.
    auto path_at = link.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    u.origin = link.substr(0, path_at);
    // A link with no path needs its own branch, because substr throws when it is given npos as the
    // start. The origin is then the whole link.
    std::string rest = path_at == std::string::npos ? "" : link.substr(path_at);
    auto q = rest.find('?');
    u.path = rest.substr(0, q);
    // Without the check, npos + 1 would wrap to 0 and the whole path would come back as the query.
    u.query = q == std::string::npos ? "" : rest.substr(q + 1);
    return u;
}

bool all_digits(const std::string& s) {
    // The empty string is refused separately: the search finds no wrong character in it either and
    // would accept it.
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// The Google Play listing and details pages: a fixed path and one "id" query with a value.
void expect_google_play(const std::string& link, const std::string& path) {
    Url u = split(link);
    EXPECT_EQ(u.origin, "https://play.google.com") << link;
    EXPECT_EQ(u.path, path) << link;
    // rfind with position 0 can match at the very start alone, which makes it a prefix test. A
    // failed ASSERT leaves this helper but not the calling test, and it keeps substr below from
    // cutting a query of another form.
    ASSERT_EQ(u.query.rfind("id=", 0), 0u) << link;
    std::string id = u.query.substr(3);
    EXPECT_FALSE(id.empty()) << link;
    // Refusing these characters rules out a second parameter or a further path after the id.
    EXPECT_EQ(id.find_first_of("&?/= "), std::string::npos) << link;
}

// The App Store pages: a fixed path and then one segment "id" + a number.
void expect_app_store(const std::string& link, const std::string& path) {
    Url u = split(link);
    EXPECT_EQ(u.origin, "https://apps.apple.com") << link;
    EXPECT_EQ(u.query, "") << link;
    ASSERT_EQ(u.path.rfind(path, 0), 0u) << link;
    // The path passed in ends with a slash, so what remains starts at the id segment. Since it
    // must be digits to the end, another segment or a trailing slash fails too.
    std::string segment = u.path.substr(path.size());
    ASSERT_EQ(segment.rfind("id", 0), 0u) << link;
    EXPECT_TRUE(all_digits(segment.substr(2))) << link;
}

// The code picks the store: 1 goes with Google Play, which Windows and Linux share with Android,
// and 2 with the App Store.
struct PlatformCase {
    const char* name;
    plat::PlatformKind platform;
    int code;
};

class StartupPlatform : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(StartupPlatform, SetsTheCodeAndTheLinksOfItsStore) {
    const PlatformCase c = GetParam();
    test::Rig r({.platform = c.platform});
    const auto& g = r.g();
    EXPECT_EQ(g.thisisos, c.code);
    // Both links must have a value before they are dereferenced below, so this stops the test
    // instead of going on.
    ASSERT_TRUE(g.moreappslink && g.korvo);
    // The links are checked in two ways: against the configured ones for this code, and then for
    // the form of the store's pages, which would also catch a wrong link in the configuration.
    const shell::StoreLinks configured = shell::store_links_for(c.code);
    EXPECT_EQ(*g.moreappslink, configured.more_apps);
    EXPECT_EQ(*g.korvo, configured.promoted);
    if (c.code == 1) {
        expect_google_play(*g.moreappslink, "/store/apps/developer");
        expect_google_play(*g.korvo, "/store/apps/details");
    } else {
        expect_app_store(*g.moreappslink, "/us/developer/");
        expect_app_store(*g.korvo, "/us/app/");
    }
}

INSTANTIATE_TEST_SUITE_P(Platforms, StartupPlatform,
                         ::testing::Values(PlatformCase{"Android", plat::PlatformKind::android, 1},
                                           PlatformCase{"Windows", plat::PlatformKind::windows, 1},
                                           PlatformCase{"Linux", plat::PlatformKind::desktop_linux,
                                                        1},
                                           PlatformCase{"Ios", plat::PlatformKind::ios, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Startup, FixedValuesAreSetAtFrameZero) {
    test::Rig r;
    // Read with no frame run, so these are the values left by the start-up itself.
    const auto& g = r.g();
    EXPECT_EQ(g.thewait, 7);
    EXPECT_EQ(g.adshowtime, -40);
    EXPECT_EQ(g.sbl, 40);
    EXPECT_EQ(g.banner_show, 0);
    // Fields that later handlers give their first value have none yet.
    EXPECT_FALSE(g.word.has_value());
    EXPECT_FALSE(g.qamoospage.has_value());
}

// used is the smaller of reported and 8: 7 stays 7, while 16 becomes 8.
struct AntialiasingCase {
    int reported, used;
};

class StartupDisplay : public ::testing::TestWithParam<AntialiasingCase> {};

TEST_P(StartupDisplay, ResetsOnceWithAntialiasingCappedAtEightAndVsyncOff) {
    const AntialiasingCase c = GetParam();
    test::Rig r({.antialiasing = c.reported});
    r.run(10);
    auto& d = r.device();
    // Comparing the whole list also proves that there was a single reset in the ten frames. The
    // second half of the pair is vsync.
    EXPECT_EQ(d.resets, (std::vector<std::pair<int, bool>>{{c.used, false}}));
    EXPECT_FALSE(d.application_surface);
    EXPECT_FALSE(d.double_click);
    EXPECT_FALSE(d.power_saving);
}

INSTANTIATE_TEST_SUITE_P(Reported, StartupDisplay,
                         ::testing::Values(AntialiasingCase{0, 0}, AntialiasingCase{4, 4},
                                           AntialiasingCase{7, 7}, AntialiasingCase{8, 8},
                                           AntialiasingCase{16, 8}));

// The keys of stored are made of file, section and key name, joined by slashes. h1 to h3 are the
// expected places 1 to 3, best first.
struct ScoresCase {
    const char* name;
    std::map<std::string, double> stored;
    double h1, h2, h3;
};

class StartupScores : public ::testing::TestWithParam<ScoresCase> {};

TEST_P(StartupScores, ReadsTheThreeKeysWithZeroForMissingOnes) {
    const ScoresCase c = GetParam();
    test::Rig r({.stored = c.stored});
    // Checked before any frame is run, since the scores must be there from the start. The places
    // count from 1.
    EXPECT_EQ(r.g().highscore[1], c.h1);
    EXPECT_EQ(r.g().highscore[2], c.h2);
    EXPECT_EQ(r.g().highscore[3], c.h3);
    // 200 frames take the run past the splash and into the menu, so a write by either screen would
    // be noticed as well.
    r.run(200);
    // Start-up only reads.
    EXPECT_EQ(r.memory().writes, 0);
    EXPECT_TRUE(r.events("file").empty());
}

// A missing key leaves a 0 in its own place and the lower ones do not move up: SecondMissing gives
// 9, 0, 3 and not 9, 3, 0. The last two cases hold a score under another section or file name,
// which must not be picked up.
INSTANTIATE_TEST_SUITE_P(
    Files, StartupScores,
    ::testing::Values(ScoresCase{"NoFile", {}, 0, 0, 0},
                      ScoresCase{"AllThree",
                                 {{"ozu.ini/ozu/highscore1", 12},
                                  {"ozu.ini/ozu/highscore2", 5},
                                  {"ozu.ini/ozu/highscore3", 2}},
                                 12,
                                 5,
                                 2},
                      ScoresCase{"OnlyTheFirst", {{"ozu.ini/ozu/highscore1", 5}}, 5, 0, 0},
                      ScoresCase{"SecondMissing",
                                 {{"ozu.ini/ozu/highscore1", 9}, {"ozu.ini/ozu/highscore3", 3}},
                                 9,
                                 0,
                                 3},
                      // Best first whatever order the file holds.
                      ScoresCase{"Unsorted",
                                 {{"ozu.ini/ozu/highscore1", 2},
                                  {"ozu.ini/ozu/highscore2", 9},
                                  {"ozu.ini/ozu/highscore3", 1}},
                                 9,
                                 2,
                                 1},
                      // An empty place stays empty; the stored levels around it are sorted.
                      ScoresCase{"UnsortedAroundAGap",
                                 {{"ozu.ini/ozu/highscore1", 3}, {"ozu.ini/ozu/highscore3", 8}},
                                 8,
                                 0,
                                 3},
                      ScoresCase{"OtherSection", {{"ozu.ini/scores/highscore1", 9}}, 0, 0, 0},
                      ScoresCase{"OtherFile", {{"scores.ini/ozu/highscore1", 9}}, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Startup, AdvertisementSetUpComesTwoFramesInAndInOrder) {
    test::Rig r;
    // Frame 1 has to be free of calls, which pins the set-up to frame 2 from below. Running on to
    // frame 10 then shows that no more calls follow in that time.
    r.run_to(1);
    EXPECT_TRUE(r.events("ad").empty());
    r.run_to(10);
    std::vector<std::string> calls;
    for (const auto& e : r.events("ad")) {
        EXPECT_EQ(e.frame, 2);
        // The name and the JSON of the arguments are joined into one string, such as
        // max_rating[3], so a single comparison covers calls, arguments and order. The three
        // settings must come before init.
        calls.push_back(e.data["call"].get<std::string>() + e.data["args"].dump());
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"child_directed[false]", "under_age[false]",
                                               "max_rating[3]", "init[]"}));
}

TEST(Startup, RunsOnceARunNotAtEveryScreen) {
    // A second run of the start-up would reset the banner flag and the pacing.
    test::Rig r;
    // By frame 300 the splash is over and the menu has been running for a while, so the entry
    // below is a second start of the menu.
    r.run_to(300);
    // A marker unlike the start value of -40: if the start-up ran again, it would put -40 back and
    // the check below would fail.
    r.g().adshowtime = 3;
    r.enter("room_mm");
    r.run(10);
    EXPECT_EQ(r.g().adshowtime, 3);
    // The start-up sets this flag to 0, so a 1 here shows that it was raised later and not reset.
    EXPECT_EQ(r.g().banner_show, 1);
    EXPECT_EQ(r.device().resets.size(), 1u);
    int inits = 0;
    // Each comparison adds 1 or 0, which counts the init calls over the whole run.
    for (const auto& e : r.events("ad")) inits += e.data["call"] == "init";
    EXPECT_EQ(inits, 1);
}

}  // namespace
