// The high-score file loses nothing: a write cut short leaves the old list, a folder that
// cannot be written keeps the game going with the list in memory, and a restart reads back
// what was written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "catalogue/word_rules.h"
#include "platform/ini_storage.h"
#include "tests/support/binary.h"
#include "tests/support/temp_folder.h"

namespace {

using Values = std::vector<std::pair<std::string, double>>;

// Builds a full set of the three keys. The callers pass the numbers highest first, and read_back
// returns them in the same order.
Values list(double a, double b, double c) {
    return {{"highscore1", a}, {"highscore2", b}, {"highscore3", c}};
}

// Opens a storage of its own, so the numbers come from what is on disk and not from the object
// that wrote them. No test expects -1, so it stands apart from a stored 0.
std::array<double, 3> read_back(const std::string& dir) {
    plat::IniStorage s(dir);
    return {s.read_number("ozu.ini", "ozu", "highscore1", -1),
            s.read_number("ozu.ini", "ozu", "highscore2", -1),
            s.read_number("ozu.ini", "ozu", "highscore3", -1)};
}

TEST(HighScoreFile, AWriteKilledBeforeItsRenameLeavesTheOldList) {
    const test::TempFolder folder("killed");
    const std::string dir = folder.path.string();
    plat::IniStorage first(dir);
    ASSERT_TRUE(first.write_numbers("ozu.ini", "ozu", list(5, 3, 2)));
    // The child leaves through _exit on both its paths. That skips destructors and exit handlers,
    // so its copies of the folder object and of the test runner do no work of their own.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        plat::IniStorage s(dir);
        // Status 9 proves that the hook ran. Had the write finished without it, the child would
        // exit with 0 and the status check below would fail.
        s.before_rename = [](const std::string&) {
            _exit(9);
        };  // the power goes between write and rename
        s.write_numbers("ozu.ini", "ozu", list(6, 5, 3));
        _exit(0);
    }
    int status = 0;
    // Waiting comes first, so the folder is read after the child is gone.
    waitpid(child, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 9);
    EXPECT_EQ(read_back(dir), (std::array<double, 3>{5, 3, 2}));
    // The next write still goes through.
    plat::IniStorage later(dir);
    // Saves into the folder as the killed write left it, so leftovers must not block a later save.
    ASSERT_TRUE(later.write_numbers("ozu.ini", "ozu", list(6, 5, 3)));
    EXPECT_EQ(read_back(dir), (std::array<double, 3>{6, 5, 3}));
}

// A script that solves the first word of a seeded run, goes on to the next word and leaves
// it by the back button: the level 2 enters the list.
std::string solve_and_leave(std::int64_t& end) {
    std::ostringstream s;
    s << "200 tap-kind O_newgame\n";
    // The probe gets its own data folder, so the folder under test stays untouched. Its seed must
    // match the callers' 5, or the letters read here would belong to another word.
    const test::TempFolder data("probe");
    test::BinaryRun probe = test::run_hijaa({"--headless", "--seed", "5", "--frames", "208",
                                             "--dump", "208", "--data-dir", data.path.string()},
                                            s.str());
    auto g = probe.state_at(208)["global"];
    // Keys reopen 7 frames after a press, so letters go 8 apart. For a five-letter word they fall
    // on 210 to 242, the check on 270, next on 330, back on 350, and end is 360.
    std::int64_t f = 210;
    for (int i = 1; i <= g["kam7rf"].get<int>(); ++i, f += 8)
        s << f << " tap-kind O_L_" << cat::letter(g["right" + std::to_string(i)].get<int>())
          << "\n";
    f += 20;
    s << f << " tap-kind O_letters_check\n";
    // The next button takes 57 frames to appear after a right check, so a shorter gap would tap
    // before it stands.
    f += 60;
    s << f << " tap-kind O_next\n";
    f += 20;
    s << f << " tap-kind O_back_before_gameover\n";
    end = f + 10;
    return s.str();
}

TEST(HighScoreFile, ARestartReadsBackWhatWasWritten) {
    const test::TempFolder folder("restart");
    const std::string dir = folder.path.string();
    std::int64_t end = 0;
    // This call fills in end, so it must come before the arguments that use it.
    const std::string script = solve_and_leave(end);
    test::BinaryRun run = test::run_hijaa(
        {"--headless", "--seed", "5", "--frames", std::to_string(end), "--data-dir", dir}, script);
    ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
    auto files = run.events("file");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0]["values"]["highscore1"], 2);
    EXPECT_EQ(files[0]["ok"], true);
    // The unused places read 0 and not -1: all three keys are written even when the list holds one
    // score.
    EXPECT_EQ(read_back(dir), (std::array<double, 3>{2, 0, 0}));

    // A second process without a script: by frame 1 its list can hold 2 only if it was loaded from
    // the folder.
    test::BinaryRun again =
        test::run_hijaa({"--headless", "--frames", "1", "--dump", "1", "--data-dir", dir});
    auto g = again.state_at(1)["global"];
    EXPECT_EQ(g["highscore1"], 2);
    EXPECT_EQ(g["highscore2"], 0);
    EXPECT_EQ(g["highscore3"], 0);
}

TEST(HighScoreFile, AFolderThatCannotBeWrittenKeepsTheGameAndTheList) {
    // A path under a regular file cannot be a folder, for any user, root included.
    const test::TempFolder folder("blocked");
    const std::string dir = folder.path.string();
    std::ofstream(dir + "/plain") << "x";
    const std::string blocked = dir + "/plain/data";
    std::int64_t end = 0;
    const std::string script = solve_and_leave(end);
    // The state is dumped at the last frame, after the failed save, to show that the score is
    // still in memory.
    test::BinaryRun run =
        test::run_hijaa({"--headless", "--seed", "5", "--frames", std::to_string(end), "--dump",
                         std::to_string(end), "--data-dir", blocked},
                        script);
    ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
    auto files = run.events("file");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0]["ok"], false);
    EXPECT_EQ(run.state_at(end)["global"]["highscore1"], 2);
    EXPECT_NE(run.stderr_text.find("could not save the high scores"), std::string::npos);
    // One newline means one message in the whole run, with no other complaint beside it.
    EXPECT_EQ(std::count(run.stderr_text.begin(), run.stderr_text.end(), '\n'), 1)
        << run.stderr_text;
}

TEST(HighScoreFile, AnUnreadableFileIsReportedKeptAsideAndNotLost) {
    // Root reads files whatever their mode, so under root the game must run as another user. This
    // first tries whether that user can run the binary and read the assets; for other users the &&
    // skips the trial.
    if (::geteuid() == 0 &&
        std::system("setpriv --reuid=65534 --regid=65534 --clear-groups sh -c 'test -x \"$0\" "
                    "-a -r \"$1/manifest.json\"' " HIJAA_BINARY " " HIJAA_ASSETS_DIR) != 0)
        GTEST_SKIP() << "the user nobody cannot reach the build here; the storage's read-error "
                        "cases (PlacedThing) show the same behaviour";
    const test::TempFolder folder("unreadable");
    const std::string dir = folder.path.string();
    const std::string old = "[ozu]\nhighscore1=50\nhighscore2=40\nhighscore3=30\n";
    std::ofstream(dir + "/ozu.ini") << old;
    std::filesystem::permissions(dir + "/ozu.ini", std::filesystem::perms::none);
    // Renaming a file needs write permission on its folder, not on the file, so the game can move
    // aside what it cannot read.
    std::filesystem::permissions(dir, std::filesystem::perms::all);  // another user saves here
    std::int64_t end = 0;
    const std::string script = solve_and_leave(end);
    test::BinaryRun run = test::run_hijaa({"--headless", "--seed", "5", "--frames",
                                           std::to_string(end), "--dump", "1", "--data-dir", dir},
                                          script, test::RunAs::not_the_owner);
    ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
    EXPECT_EQ(run.state_at(1)["global"]["highscore1"], 0);
    const std::string path = dir + "/ozu.ini";
    // Comparing the whole text also fixes the order, the read error before the move, and rules out
    // further messages.
    EXPECT_EQ(run.stderr_text,
              "hijaa: " + path +
                  " cannot be read (Permission denied), so the high scores start at 0; it is kept "
                  "aside, not overwritten, when new ones are saved\n"
                  "hijaa: kept the old " +
                  path + " as " + path + ".bad\n");
    std::ifstream kept(path + ".bad");
    std::stringstream bytes;
    bytes << kept.rdbuf();
    EXPECT_EQ(bytes.str(), old);
    // The old scores are not merged in: 50, 40 and 30 stay in the .bad file, and the new list
    // starts from 0.
    EXPECT_EQ(read_back(dir), (std::array<double, 3>{2, 0, 0}));
}

TEST(HighScoreFile, TwoGamesSavingIntoOneFolderBothSucceed) {
    const test::TempFolder folder("pair");
    const std::string dir = folder.path.string();
    constexpr int saves = 200;
    pid_t games[2];
    for (int g = 0; g < 2; ++g) {
        games[g] = fork();
        ASSERT_GE(games[g], 0);
        if (games[g] == 0) {
            plat::IniStorage s(dir);
            int failed = 0;
            for (int i = 0; i < saves; ++i)
                failed += !s.write_numbers("ozu.ini", "ozu", list(10 + g, 5, 2));
            // An exit status carries eight bits, so a count of 256 would read as 0. The cap keeps
            // any number of failures nonzero.
            _exit(failed > 100 ? 100 : failed);
        }
    }
    for (pid_t ctx : games) {
        int status = 0;
        waitpid(ctx, &status, 0);
        EXPECT_EQ(WEXITSTATUS(status), 0) << "saves that failed";
    }
    // One whole list of either game, and no temporary file left behind.
    auto back = read_back(dir);
    // Either game may save last, so the top score may be 10 or 11.
    EXPECT_TRUE(back == (std::array<double, 3>{10, 5, 2}) ||
                back == (std::array<double, 3>{11, 5, 2}));
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"ozu.ini"});
}

}  // namespace
