// Two thumbs: a letter key and a help, a key and the eraser, or the eraser and a reveal,
// pressed in the same frame or a few frames apart, in either order. Whatever the timing the
// row shows what the answers hold, a help leaves only gold tiles, an erase takes back the
// newest tile, and the check judges the row the player sees.
#include <gtest/gtest.h>

#include <cctype>

#include "tests/game/play.h"

namespace {

using test::Play;

enum class Control { help, eraser, reveal };

const char* name(Control c) {
    switch (c) {
        case Control::help:
            return "help";
        case Control::eraser:
            return "eraser";
        case Control::reveal:
            return "reveal";
    }
    return "";
}

void PrintTo(Control c, std::ostream* os) {
    *os << name(c);
}

struct Touch {
    std::string kind;
    bool release = false;
};

void queue(Play& p, const Touch& t) {
    if (t.release)
        p.rig.release_kind(t.kind);
    else
        p.rig.press_kind(t.kind);
}

// The first touch now, the second `gap` frames later; with gap 0 both land in one frame,
// the first handled first.
void two_thumbs(Play& p, const Touch& first, const Touch& second, int gap) {
    queue(p, first);
    if (gap == 0) queue(p, second);
    p.rig.run(1);
    if (gap == 0) return;
    p.rig.run(gap - 1);
    queue(p, second);
    p.rig.run(1);
}

// A letter the word does not have at that position, so a row that kept it would be wrong.
char wrong_letter(const std::string& spelling, std::size_t position) {
    return spelling[position] == 'Q' ? 'Z' : 'Q';
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct Timing {
    bool control_first;
    int gap;
};

void PrintTo(const Timing& t, std::ostream* os) {
    *os << (t.control_first ? "control first" : "key first") << ", " << t.gap << " frames apart";
}

// The row after the two touches have settled, for each control.
std::string settle_pair(Play& p, Control control, const Timing& t) {
    const std::string w = test::upper(p.spelling());
    const Touch key{std::string("O_L_") + wrong_letter(w, control == Control::help ? 1 : 2)};
    switch (control) {
        case Control::help:
            p.type(w.substr(0, 1));
            p.settle(20);
            break;
        case Control::eraser:
            p.type(w.substr(0, 2));
            p.settle(20);
            break;
        case Control::reveal: {
            // A wrong full row with no help point left ends the game; the eraser and the
            // panel remain, the keys are gone.
            std::string row = w;
            row.back() = wrong_letter(w, w.size() - 1);
            p.type(row);
            p.settle(20);
            p.check();
            p.settle(30);
            EXPECT_EQ(p.rig.g().gameover, 1);
            break;
        }
    }
    const Touch other = control == Control::help     ? Touch{"O_help"}
                        : control == Control::eraser ? Touch{"O_Eraser_0"}
                                                     : Touch{"O_gameover_real", true};
    const Touch first = control == Control::reveal ? Touch{"O_Eraser_0"} : key;
    if (t.control_first)
        two_thumbs(p, other, first, t.gap);
    else
        two_thumbs(p, first, other, t.gap);
    p.settle(60);
    return p.row();
}

class SameFrame : public ::testing::TestWithParam<std::tuple<int, Control, Timing>> {};

TEST_P(SameFrame, TheRowTheAnswersAndTheVerdictAgree) {
    const auto [word, control, timing] = GetParam();
    Play p(word, control == Control::reveal ? 0 : 10);
    const std::string w = test::upper(p.spelling());
    const std::string row = settle_pair(p, control, timing);
    auto& g = p.rig.g();

    // What the row must hold once everything has landed.
    std::string expected;
    if (control == Control::eraser)
        // The key's tile, when the key came first, is the newest: the eraser takes it.
        expected = timing.control_first ? w.substr(0, 1) : w.substr(0, 2);
    else
        expected = lower(w.substr(0, 1));  // a help or reveal leaves only gold tiles
    EXPECT_EQ(row, expected);
    EXPECT_EQ(g.thisisletternumber, static_cast<double>(row.size()));
    EXPECT_EQ(p.answers().substr(0, row.size()), test::upper(row));

    // Finishing the word from there is judged right, and the row reads the word.
    if (control == Control::reveal) {
        for (std::size_t i = 1; i < w.size(); ++i) {
            p.release("O_gameover_real");
            p.settle(8);
        }
        p.settle(30);
        EXPECT_EQ(p.row(), lower(w));
    } else {
        p.settle(20);  // a help's keys reopen 14 frames after it
        p.type(w.substr(row.size()));
        p.settle(30);
        EXPECT_EQ(test::upper(p.row()), w);
        ASSERT_TRUE(p.has("O_letters_check"));
        p.check();
    }
    EXPECT_EQ(p.answers(), w);
    const auto sounds = p.rig.sounds_played();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "sound_correct"), sounds.end());
    EXPECT_EQ(std::find(sounds.begin(), sounds.end(), "sound_wrong") != sounds.end(),
              control == Control::reveal);  // only the game-over check was wrong
}

std::vector<Timing> timings() {
    std::vector<Timing> out;
    for (int gap = 0; gap <= 6; ++gap) out.push_back({false, gap});
    for (int gap = 0; gap <= 3; ++gap) out.push_back({true, gap});
    return out;
}

std::string case_name(const ::testing::TestParamInfo<SameFrame::ParamType>& info) {
    const Control control = std::get<1>(info.param);
    const Timing t = std::get<2>(info.param);
    return std::string(name(control)) + "_word" + std::to_string(std::get<0>(info.param)) +
           (t.control_first ? "_control_first_" : "_key_first_") + "gap" + std::to_string(t.gap);
}

INSTANTIATE_TEST_SUITE_P(
    Words, SameFrame,
    ::testing::Combine(::testing::Values(test::word_big, test::word_horse, test::word_tomorrow,
                                         test::word_dictionary),
                       ::testing::Values(Control::help, Control::eraser, Control::reveal),
                       ::testing::ValuesIn(timings())),
    case_name);

}  // namespace
