// The menu music across screens: started once by the splash's cover, left playing by the
// menu, the dictionary and the high scores, stopped by every start of the word game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/rig.h"

namespace {

struct Step {
    const char* tap;     // a button to tap, or nullptr to restart the current screen
    const char* screen;  // where the run stands afterwards
    int plays, stops;    // music_mm lines in the trace so far
    bool playing;
};

TEST(MenuMusic, PlaysOnAroundTheMenuAndRestartsOnlyAfterTheGame) {
    const std::vector<Step> steps = {
        {"O_highscores", "room_highscores", 1, 0, true},
        {"O_3awda", "room_mm", 1, 0, true},
        {"O_qamoos", "room_qamoos", 1, 0, true},
        {"O_3awda", "room_mm", 1, 0, true},
        {"O_newgame", "room_game", 1, 1, false},
        {nullptr, "room_game", 1, 2, false},  // a restart stops it again, to no effect
        {"O_back_before_gameover", "room_mm", 2, 2, true},
        {"O_highscores", "room_highscores", 2, 2, true},
        {"O_3awda", "room_mm", 2, 2, true},
        {"O_newgame", "room_game", 2, 3, false},
        {"O_back_before_gameover", "room_mm", 3, 3, true},
    };
    test::Rig r;
    const eng::SoundId music = r.context().snd("music_mm");
    auto count = [&](const char* event) {
        int n = 0;
        for (const auto& e : r.events(event)) n += e.data["name"] == "music_mm";
        return n;
    };
    r.run_to(132);
    EXPECT_EQ(count("sound"), 0);
    EXPECT_FALSE(r.context().s.audio.playing(music));
    r.run_to(172);
    // The cover started it; the first start of the menu finds it playing.
    ASSERT_EQ(r.world().current_screen(), r.context().screen("room_mm"));
    EXPECT_EQ(count("sound"), 1);
    EXPECT_TRUE(r.context().s.audio.playing(music));
    for (const Step& s : steps) {
        const std::string what = s.tap ? s.tap : "restart";
        const std::int64_t at = r.frame() + 1;
        if (s.tap) {
            r.tap_kind(s.tap);
        } else {
            r.world().restart_screen();
        }
        r.run(30);
        ASSERT_EQ(r.world().current_screen(), r.context().screen(s.screen)) << what;
        EXPECT_EQ(count("sound"), s.plays) << what;
        EXPECT_EQ(count("stop"), s.stops) << what;
        EXPECT_EQ(r.context().s.audio.playing(music), s.playing) << what;
        // Every start of the music is looped at priority 0, at the start of the menu.
        for (const auto& e : r.events("sound")) {
            if (e.data["name"] != "music_mm" || e.frame < at) continue;
            EXPECT_EQ(e.data["loop"], true);
            EXPECT_EQ(e.data["priority"], 0);
            EXPECT_EQ(r.screens_started().back(), "room_mm");
        }
    }
}

}  // namespace
