// A whole game through the real binary: two words solved, the third checked wrong until the
// game is over. The script grows word by word, reading each word from the trace.
#include <gtest/gtest.h>

#include <sstream>

#include "catalogue/word_rules.h"
#include "tests/support/binary.h"

namespace {

struct Script {
    std::ostringstream text;
    std::int64_t frame = 200;
    void tap(const std::string& kind, std::int64_t gap) {
        text << frame << " tap-kind " << kind << "\n";
        frame += gap;
    }
};

// Each run keeps its high scores in a data folder of its own (run_hijaa's), so no run sees
// what another saved.
std::vector<std::string> base_args(std::int64_t frames, const std::vector<std::int64_t>& dumps) {
    std::string list;
    for (auto f : dumps) {
        if (!list.empty()) list += ',';
        list += std::to_string(f);
    }
    return {"--headless", "--seed", "11", "--frames", std::to_string(frames), "--dump", list};
}

// The letters of the word on the screen, as the trace's state line holds them.
std::string word_on_screen(const test::BinaryRun& run, std::int64_t frame) {
    auto g = run.state_at(frame)["global"];
    std::string letters;
    for (int i = 1; i <= g["kam7rf"].get<int>(); ++i)
        letters += cat::letter(g["right" + std::to_string(i)].get<int>());
    return letters;
}

TEST(Replay, TwoWordsRightThenWrongChecksToGameOver) {
    Script s;
    s.tap("O_newgame", 8);  // the game screen starts 6 frames after the press
    std::vector<std::int64_t> word_starts = {s.frame};
    std::vector<std::string> words;
    test::BinaryRun run;
    for (int solved = 0; solved < 2; ++solved) {
        run = test::run_hijaa(base_args(s.frame + 1, word_starts), s.text.str());
        ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
        words.push_back(word_on_screen(run, word_starts.back()));
        for (char c : words.back()) s.tap(std::string("O_L_") + c, 8);
        s.frame += 20;
        s.tap("O_letters_check", 60);
        s.tap("O_next", 8);
        word_starts.push_back(s.frame);
    }
    run = test::run_hijaa(base_args(s.frame + 1, word_starts), s.text.str());
    words.push_back(word_on_screen(run, word_starts.back()));
    // The third word, every letter shifted: wrong at the first position. Fourteen points
    // (10, plus 2 for each word solved) go one check at a time, then the game ends.
    for (char c : words.back())
        s.tap(std::string("O_L_") + static_cast<char>('A' + (c - 'A' + 1) % 26), 8);
    s.frame += 20;
    for (int i = 0; i < 15; ++i) s.tap("O_letters_check", 30);
    const std::int64_t end = s.frame;
    run = test::run_hijaa(base_args(end, {word_starts[0], word_starts[1], word_starts[2], end}),
                          s.text.str());
    ASSERT_EQ(run.exit_code, 0) << run.stderr_text;

    std::vector<std::string> screens;
    for (const auto& e : run.events("screen")) screens.push_back(e["name"]);
    EXPECT_EQ(screens, (std::vector<std::string>{"room_splash", "room_mm", "room_game", "room_game",
                                                 "room_game"}));
    int correct = 0, wrong = 0;
    std::vector<std::string> spoken;
    for (const auto& e : run.events("sound")) {
        std::string name = e["name"];
        correct += name == "sound_correct";
        wrong += name == "sound_wrong";
        if (e["priority"] == 10) spoken.push_back(name);
    }
    EXPECT_EQ(correct, 2);
    EXPECT_EQ(wrong, 15);
    ASSERT_EQ(spoken.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        auto g = run.state_at(word_starts[i])["global"];
        EXPECT_EQ(spoken[i], g["playthissound"]) << words[i];
        EXPECT_EQ(g["levelz"], i + 1);
    }
    auto last = run.state_at(end)["global"];
    EXPECT_EQ(last["levelz"], 3);
    EXPECT_EQ(last["helpz"], 0);
    EXPECT_EQ(last["gameover"], 1);
    bool keys_left = false;
    const nlohmann::json at_end = run.state_at(end);
    for (const auto& e : at_end["entities"])
        keys_left = keys_left || e["kind"].get<std::string>().rfind("O_L_", 0) == 0;
    EXPECT_FALSE(keys_left);

    // The same seed and script replay the same run.
    test::BinaryRun again = test::run_hijaa(base_args(end, {end}), s.text.str());
    std::vector<nlohmann::json> a, b;
    for (const auto& e : run.trace)
        if (e["event"] != "state") a.push_back(e);
    for (const auto& e : again.trace)
        if (e["event"] != "state") b.push_back(e);
    EXPECT_EQ(a, b);
}

}  // namespace
