/*
 * Checks the game's record and, on the dictionary and game screens, the entities that must agree
 * with it, and formats the recent trace for a failure message. broken_invariants gathers the
 * failed rules it reaches instead of stopping at the first: it tests the record on every screen,
 * then returns early where the remaining rules do not apply. The tile checks come last and wait
 * for row_settled, since tiles in motion need not match the record yet.
 */
#include "tests/soak/invariants.h"

#include <algorithm>

#include "app/trace.h"
#include "catalogue/word_table.h"

namespace test {

namespace {

bool row_settled(Rig& r) {
    for (const char* kind : {"O_Final_letter_all", "O_gold_letter_all"})
        for (auto* t : r.all(kind))
            if (t->speed != 0) return false;
    if (r.count("O_red_dot") > 0) return false;
    for (auto* d : r.all("O_orange_dot"))
        if (d->x > -40) return false;  // a wiping dot still over the row
    // Zero or more means the timer is still running, so the row may be about to change.
    for (const char* kind : {"O_help", "O_gameover_real"})
        for (auto* e : r.all(kind))
            if (r.world().timer_left(*e, 0) >= 0) return false;  // a letter on its way
    return true;
}

}  // namespace

std::vector<std::string> broken_invariants(Rig& r) {
    std::vector<std::string> out;
    auto& g = r.g();
    auto fail = [&](const std::string& what) { out.push_back(what); };

    // The whole record.
    if (!(g.highscore[1] >= g.highscore[2] && g.highscore[2] >= g.highscore[3]))
        fail("high scores out of order");
    // Fields without a value are skipped, as there is nothing to check yet. Page 84, the last,
    // must give qamoos = 83 * 10 = 830.
    if (g.qamoospage.has_value()) {
        if (g.qamoospage < 1 || g.qamoospage > 84) fail("qamoospage outside 1..84");
        if (g.qamoos != (g.qamoospage - 1) * 10) fail("qamoos != (qamoospage - 1) * 10");
    }
    if (g.word.has_value() && (g.word < 0 || g.word > 835)) fail("word outside 0..835");
    if (g.helpz.has_value() && g.helpz < 0) fail("helpz below 0");
    if (g.levelz.has_value() && g.levelz < 1) fail("levelz below 1");
    if (g.gameover.has_value() && g.gameover != 0 && g.gameover != 1) fail("gameover not 0 or 1");
    if (g.kam7rf.has_value() && (g.kam7rf < 3 || g.kam7rf > 10)) fail("kam7rf outside 3..10");

    // The dictionary: the lookup is active exactly while a pronunciation holds the lock,
    // and the last page hides its four empty rows with their buttons.
    if (r.screen() == "room_qamoos") {
        bool active = r.count("O_global_right_1_10_qamoos_real") == 1;
        if (active == (g.abletosay == 1)) fail("the dictionary's lookup and lock disagree");
        // Words run from 0 to 835 and page 84 starts at 830, so it fills rows 0 to 5 and leaves 6
        // to 9 empty.
        for (int row = 6; row <= 9; ++row) {
            for (const std::string& kind : {"O_play_soundzz_" + std::to_string(row),
                                            "O_ARABIC_WORD_qamoos_fake_" + std::to_string(row),
                                            "O_ARABIC_WORD_qamoos_" + std::to_string(row)})
                for (auto* e : r.all(kind))
                    if (e->hidden != (g.qamoospage == 84)) fail(kind + " shown or hidden wrongly");
        }
        return out;
    }

    // The row, while the game screen shows.
    if (r.screen() != "room_game") return out;
    // Between a next press and its restart the record already holds the next word while the
    // screen still shows the solved one.
    for (auto* n : r.all("O_next"))
        if (n->value("pressed") == 1) return out;
    // The dictionary's presses change the word alone; the game's word and count go together.
    if (g.kam7rf != cat::catalogue().entry(g.word)->letter_count) fail("kam7rf not word's");
    // dor is the place the next letter goes to: with 3 letters in the row it must be 4.
    if (g.dor != g.thisisletternumber + 1) fail("dor != thisisletternumber + 1");
    if (!(0 <= g.helped && g.helped <= g.thisisletternumber && g.thisisletternumber <= g.kam7rf))
        fail("not 0 <= helped <= thisisletternumber <= kam7rf");
    for (double lock : {double(g.abletopress), double(g.abletohelp), double(g.abletosay)})
        if (lock != 0 && lock != 1) fail("a lock not 0 or 1");
    // right counts from 1 and the catalogue's letters from 0, so right[1] pairs with letters[0].
    for (int i = 1; i <= g.kam7rf; ++i)
        if (g.right[i] != cat::catalogue().entry(g.word)->letters[i - 1])
            fail("right" + std::to_string(i) + " is not the word's letter");
    if (!row_settled(r)) return out;
    std::vector<std::pair<double, eng::Entity*>> tiles;
    int gold = 0;
    for (auto* t : r.all("O_gold_letter_all")) {
        tiles.push_back({t->x, t});
        ++gold;
    }
    for (auto* t : r.all("O_Final_letter_all")) tiles.push_back({t->x, t});
    // Sorting by x puts the tiles in row order, which collecting them kind by kind does not give.
    std::sort(tiles.begin(), tiles.end());
    if (gold != g.helped) fail("gold tiles != helped");
    if (static_cast<int>(tiles.size()) != g.thisisletternumber) fail("tiles != thisisletternumber");
    // A wrong tile count has been noted but does not stop the function, so the limit of 10, the
    // longest word allowed, keeps the index into answer from going past 10.
    for (std::size_t i = 0; i < tiles.size() && i < 10; ++i) {
        eng::Entity* t = tiles[i].second;
        bool is_gold = t->kind == r.context().kind("O_gold_letter_all");
        if (is_gold != (static_cast<int>(i) < g.helped)) fail("gold tiles not first in the row");
        if (g.answer[static_cast<int>(i) + 1] != t->frame)
            fail("answer" + std::to_string(i + 1) + " is not the tile's letter");
    }
    return out;
}

std::string recent_trace(Rig& r, std::size_t lines) {
    const auto& records = r.recorder().records();
    std::string out;
    // Comparing the sizes first avoids an unsigned wrap: with 40 lines asked for, 100 records
    // start at 60 and 25 records start at 0.
    for (std::size_t i = records.size() > lines ? records.size() - lines : 0; i < records.size();
         ++i)
        out += plat::trace_line(records[i]) + "\n";
    return out + app::global_json(r.context()).dump() + "\n";
}

}  // namespace test
