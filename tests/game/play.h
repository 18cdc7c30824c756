// A word game on room_game for scenario tests: a chosen word, keys pressed by letter, and
// short names for what the row and the buttons hold.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "catalogue/word_table.h"
#include "game/layout.h"
#include "tests/support/rig.h"

namespace test {

// Words of the catalogue by length, used throughout the game tests.
inline constexpr int word_big = 6, word_city = 1, word_horse = 0, word_rabbit = 10,
                     word_morning = 9, word_tomorrow = 48, word_yesterday = 65,
                     word_dictionary = 81;

inline std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

class Play {
  public:
    explicit Play(int word, double helpz = 10, RigOptions options = {}) : rig(std::move(options)) {
        rig.run_to(172);  // the menu has started and prepared a game
        start(word, helpz);
    }

    // A fresh game screen on this word, as the menu's new-game button would give it.
    void start(int word, double helpz = 10) {
        auto& g = rig.g();
        g.word = word;
        g.kam7rf = cat::catalogue().entry(word)->letter_count;
        g.helpz = helpz;
        for (int i = 1; i <= 10; ++i) g.answer[i] = 0;
        rig.enter("room_game");
    }

    std::string spelling() const {
        return std::string(cat::spelled_part(cat::catalogue().entry(word())->display_text));
    }
    int word() const { return static_cast<int>(const_cast<Rig&>(rig).g().word); }

    // Presses a letter key in the next frame.
    void key(char letter) {
        rig.press_kind(std::string("O_L_") + static_cast<char>(std::toupper(letter)));
        rig.run(1);
    }
    // Types letters one key press every gap frames (the keys reopen 7 frames after a press).
    void type(const std::string& letters, int gap = 8) {
        for (std::size_t i = 0; i < letters.size(); ++i) {
            key(letters[i]);
            if (i + 1 < letters.size()) rig.run(gap - 1);
        }
    }
    void type_word() { type(spelling()); }
    void settle(int frames = 60) { rig.run(frames); }

    void press(const std::string& kind) {
        rig.press_kind(kind);
        rig.run(1);
    }
    void release(const std::string& kind) {
        rig.release_kind(kind);
        rig.run(1);
    }
    void check() { press("O_letters_check"); }

    // The tiles standing in the row, left to right: their letters, gold ones in lower case.
    std::string row() {
        std::vector<std::pair<double, char>> tiles;
        for (auto* t : rig.all("O_Final_letter_all"))
            tiles.push_back({t->x, cat::letter(static_cast<int>(t->frame))});
        for (auto* t : rig.all("O_gold_letter_all"))
            tiles.push_back(
                {t->x, static_cast<char>(std::tolower(cat::letter(static_cast<int>(t->frame))))});
        std::sort(tiles.begin(), tiles.end());
        std::string out;
        for (auto& [x, c] : tiles) out += c;
        return out;
    }
    std::string answers() {
        std::string out;
        for (int i = 1; i <= static_cast<int>(rig.g().kam7rf); ++i) {
            int code = static_cast<int>(rig.g().answer[i]);
            out += code == 0 ? '.' : cat::letter(code);
        }
        return out;
    }
    bool has(const std::string& kind) { return rig.count(kind) > 0; }

    Rig rig;
};

}  // namespace test
