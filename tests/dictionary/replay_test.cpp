// A replay through the real binary: from the menu into the dictionary, pages turned both
// ways across the wraps, words spoken, and back to the menu.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/binary.h"

namespace {

using nlohmann::json;

// The splash hands over to room_mm at frame 172.
constexpr const char* script = R"(# into the dictionary
180 tap-kind O_qamoos
# one back from page 1 wraps to 84
190 tap-kind O_back_qamoos
196 tap-kind O_play_soundzz_5
# no word on row 8 of page 84
200 tap-kind O_play_soundzz_8
# one on from 84 wraps to 1
204 tap-kind O_next_qamoos
232 tap-kind O_play_soundzz_0
240 tap-kind O_up_qamoos
270 tap-kind O_play_soundzz_9
280 tap-kind O_down_qamoos
# ten back from page 1 wraps to 84, ten on from 84 wraps to 1
290 tap-kind O_down_qamoos
300 tap-kind O_up_qamoos
310 tap-kind O_play_soundzz_3
320 tap-kind O_3awda
)";

// The dictionary's loader asks for an interstitial 22 frames after the screen starts
// (frame 208); it has loaded 1500 ms later, in time for the turn at frame 303. A shown
// interstitial closes at once, so the run goes on.
test::BinaryRun run_replay() {
    return test::run_hijaa(
        {"--headless", "--seed", "3", "--frames", "340", "--ad-load-ms", "1500", "--ad-dismiss-ms",
         "0", "--dump", "187,193,201,207,243,283,293,303,327"},
        script);
}

TEST(DictionaryReplay, PagesAndPronunciationsThroughTheBinary) {
    const test::BinaryRun run = run_replay();
    ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
    ASSERT_FALSE(run.trace.empty());

    std::vector<std::tuple<int, std::string, int>> sounds;
    std::vector<std::pair<int, std::string>> screens;
    std::map<int, std::pair<int, int>> pages;  // dump frame: qamoospage, qamoos
    std::map<int, int> words;
    std::vector<int> shows;
    for (const json& line : run.trace) {
        const int frame = line["frame"].get<int>();
        const std::string event = line["event"].get<std::string>();
        if (event == "sound" && frame >= 180)
            sounds.emplace_back(frame, line["name"].get<std::string>(),
                                line["priority"].get<int>());
        if (event == "screen") screens.emplace_back(frame, line["name"].get<std::string>());
        if (event == "state") {
            const json& g = line["global"];
            pages[frame] = {g["qamoospage"].get<int>(), g["qamoos"].get<int>()};
            words[frame] = g["word"].is_null() ? -1 : g["word"].get<int>();
        }
        if (event == "ad" && line["call"] == "interstitial_show") shows.push_back(frame);
    }

    const std::vector<std::tuple<int, std::string, int>> expected_sounds = {
        {180, "sound_click2", 1}, {190, "sound_click2", 1}, {196, "sound835", 10},
        {204, "sound_click2", 1}, {232, "sound0", 10},      {240, "sound_click2", 1},
        {270, "sound109", 10},    {280, "sound_click2", 1}, {290, "sound_click2", 1},
        {300, "sound_click2", 1}, {310, "sound3", 10},      {320, "sound_click", 0},
    };
    EXPECT_EQ(sounds, expected_sounds);

    const std::vector<std::pair<int, std::string>> expected_screens = {
        {0, "room_splash"}, {172, "room_mm"}, {186, "room_qamoos"}, {326, "room_mm"}};
    EXPECT_EQ(screens, expected_screens);

    const std::map<int, std::pair<int, int>> expected_pages = {
        {187, {1, 0}}, {193, {84, 830}}, {201, {84, 830}}, {207, {1, 0}}, {243, {11, 100}},
        {283, {1, 0}}, {293, {84, 830}}, {303, {1, 0}},    {327, {1, 0}}};
    EXPECT_EQ(pages, expected_pages);
    EXPECT_EQ(words[201], 835) << "the spare button of page 84 leaves the word alone";

    EXPECT_EQ(shows, std::vector<int>{303}) << "the page turn shows the loaded interstitial";
}

}  // namespace
