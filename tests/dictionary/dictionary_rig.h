// A headless game that enters the dictionary the way a player does, from the menu's
// dictionary button, and reaches pages with the real page buttons.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/word_table.h"
#include "tests/support/rig.h"

namespace dict_test {

inline std::string row_kind(int r) {
    return "O_ARABIC_WORD_qamoos_" + std::to_string(r);
}
inline std::string passive_row_kind(int r) {
    return "O_ARABIC_WORD_qamoos_fake_" + std::to_string(r);
}
inline std::string speaker_kind(int r) {
    return "O_play_soundzz_" + std::to_string(r);
}

inline const std::vector<double> row_y = {280, 384, 487, 588, 696, 800, 907, 1013, 1119, 1225};

struct Dictionary : test::Rig {
    using test::Rig::Rig;

    // From the menu: the button acts 6 frames after its press, so the dictionary has
    // started when open() returns.
    void open() {
        if (frame() < 3) run_to(3);  // the advertisement set-up comes 2 frames into the run
        enter("room_mm");
        tap_kind("O_qamoos");
        run(7);
        EXPECT_EQ(screens_started().back(), "room_qamoos");
    }
    void leave() {
        tap_kind("O_3awda");
        run(7);
        EXPECT_EQ(screens_started().back(), "room_mm");
    }
    // Presses a page button; its turn comes 3 frames later, the last frame run here.
    void turn(const std::string& button) {
        press_kind(button);
        run(4);
    }
    // From page 1, ten pages at a time and then one at a time.
    void turn_to(int page) {
        if (page == 84) return turn("O_back_qamoos");
        for (int i = 0; i < (page - 1) / 10; ++i) turn("O_up_qamoos");
        for (int i = 0; i < (page - 1) % 10; ++i) turn("O_next_qamoos");
        ASSERT_EQ(g().qamoospage, page);
    }
    int page() { return static_cast<int>(g().qamoospage); }
    std::string loaded_sound() {
        return g().playthissound ? context().assets.sound_info(*g().playthissound).name : "";
    }

    std::string picture_name(const eng::Entity& e) {
        return e.picture == eng::no_asset ? "" : context().assets.picture_info(e.picture).name;
    }
    // Sounds of one name played since the recorder's record number `mark`.
    std::vector<plat::Record> sounds_since(std::size_t mark) {
        std::vector<plat::Record> out;
        const auto& all = recorder().records();
        for (std::size_t i = mark; i < all.size(); ++i)
            if (all[i].event == "sound") out.push_back(all[i]);
        return out;
    }
    std::size_t mark() { return recorder().records().size(); }
};

}  // namespace dict_test

namespace dict_test {

// Every row of the page shown: rows with a word stand in their active kind with the word's
// card, still; rows without one are passive and hidden, and so are their speakers.
inline void expect_rows_of_page(Dictionary& d, int page) {
    const int first = (page - 1) * 10;
    EXPECT_EQ(d.g().qamoospage, page);
    EXPECT_EQ(d.g().qamoos, first);
    for (int r = 0; r < 10; ++r) {
        SCOPED_TRACE("page " + std::to_string(page) + " row " + std::to_string(r));
        const int word = first + r;
        const bool has_word = word < 836;
        ASSERT_EQ(d.count(row_kind(r)), has_word ? 1 : 0);
        ASSERT_EQ(d.count(passive_row_kind(r)), has_word ? 0 : 1);
        eng::Entity& row = d.one(has_word ? row_kind(r) : passive_row_kind(r));
        EXPECT_EQ(row.hidden, !has_word);
        EXPECT_EQ(d.one(speaker_kind(r)).hidden, !has_word);
        if (!has_word) continue;
        EXPECT_EQ(d.picture_name(row), cat::picture_strip(word));
        EXPECT_EQ(row.frame, cat::picture_frame(word));
        EXPECT_EQ(row.anim_speed, 0);
    }
}

}  // namespace dict_test
