// The one record every part of the game reads and writes by field name. A field may have
// no value yet; reading it then gives 0, and the trace shows null.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/assets.h"

namespace shell {

// A number field that remembers whether it was ever set.
class Num {
  public:
    Num() = default;
    Num& operator=(double v) {
        value_ = v;
        set_ = true;
        return *this;
    }
    Num& operator+=(double d) { return *this = value_ + d; }
    Num& operator-=(double d) { return *this = value_ - d; }
    operator double() const { return value_; }
    bool has_value() const { return set_; }

  private:
    double value_ = 0;
    bool set_ = false;
};

// Families numbered from 1, as the game names them (answer1..answer10).
template <int N>
class Family {
  public:
    Num& operator[](int i) { return items_.at(static_cast<std::size_t>(i - 1)); }
    const Num& operator[](int i) const { return items_.at(static_cast<std::size_t>(i - 1)); }
    static constexpr int size() { return N; }

  private:
    std::array<Num, N> items_{};
};

// The largest level the high-score file may hold: six digits stand clear of the medal on the
// high-score board, and no one reaches level a million.
inline constexpr double highest_stored_level = 999999;

struct global_state {
    // Shell settings and links, set once at start-up.
    Num thisisos;
    std::optional<std::string> moreappslink;
    std::optional<std::string> korvo;
    Num thewait;

    // Advertisement pacing.
    Num adshowtime;
    Num sbl;
    Num banner_show;

    // High scores: the only fields kept between runs.
    Family<3> highscore;  // highscore1..highscore3

    // Current word and its letters.
    Num word;
    Num kam7rf;
    Family<10> right;  // right1..right10
    std::optional<eng::SoundId> playthissound;

    // The player's row and answers.
    Family<10> answer;  // answer1..answer10
    Num dor;
    Num thisisletternumber;
    Num letteris;
    Num helped;

    // Help points, level and game over.
    Num helpz;
    Num levelz;
    Num gameover;

    // Input and pronunciation locks (1 open, 0 closed).
    Num abletopress;
    Num abletohelp;
    Num abletosay;

    // Dictionary page.
    Num qamoos;
    Num qamoospage;
};

// Every field of the record by its own name, in the order above, for what shows the record
// whole (the trace's state lines): visit(name, field) for each, with the numbered families
// as one call each.
template <class Record, class Visit>
void visit_fields(Record& g, Visit&& visit) {
    visit("thisisos", g.thisisos);
    visit("moreappslink", g.moreappslink);
    visit("korvo", g.korvo);
    visit("thewait", g.thewait);
    visit("adshowtime", g.adshowtime);
    visit("sbl", g.sbl);
    visit("banner_show", g.banner_show);
    visit("highscore", g.highscore);
    visit("word", g.word);
    visit("kam7rf", g.kam7rf);
    visit("right", g.right);
    visit("playthissound", g.playthissound);
    visit("answer", g.answer);
    visit("dor", g.dor);
    visit("thisisletternumber", g.thisisletternumber);
    visit("letteris", g.letteris);
    visit("helped", g.helped);
    visit("helpz", g.helpz);
    visit("levelz", g.levelz);
    visit("gameover", g.gameover);
    visit("abletopress", g.abletopress);
    visit("abletohelp", g.abletohelp);
    visit("abletosay", g.abletosay);
    visit("qamoos", g.qamoos);
    visit("qamoospage", g.qamoospage);
}

}  // namespace shell
