// Letter keys and tiles: what a press stores, where the tiles come to rest, and the lock.
#include <gtest/gtest.h>

#include "tests/game/play.h"
#include "tests/support/recording_canvas.h"

namespace {

using test::Play;
namespace layout = wordgame::layout;

TEST(Keys, APressStoresTheLetterAndLaunchesItsTile) {
    Play p(test::word_horse);
    p.key('q');
    auto& g = p.rig.g();
    EXPECT_EQ(g.answer[1], 17);
    EXPECT_EQ(g.letteris, 17);
    EXPECT_EQ(g.dor, 2);
    EXPECT_EQ(g.thisisletternumber, 1);
    EXPECT_EQ(g.abletopress, 0);
    eng::Entity& tile = p.rig.one("O_Final_letter_all");
    EXPECT_EQ(tile.frame, 17);
    EXPECT_EQ(tile.speed, 8);
    EXPECT_EQ(tile.x, layout::launch_x - 8);  // it moved in its own frame
    EXPECT_EQ(p.rig.sounds_played().back(), "sound_click");
    EXPECT_DOUBLE_EQ(p.rig.one("O_L_Q").xscale, 0.9);
    p.rig.run(3);
    EXPECT_DOUBLE_EQ(p.rig.one("O_L_Q").xscale, 1);
    p.rig.run(3);
    EXPECT_EQ(g.abletopress, 0);
    p.rig.run(1);
    EXPECT_EQ(g.abletopress, 1);  // 7 frames after the press
}

TEST(Keys, APressWhileLockedDoesNothing) {
    Play p(test::word_horse);
    p.key('h');
    auto sounds = p.rig.sounds_played().size();
    p.key('o');  // 1 frame later: still locked
    EXPECT_EQ(p.rig.count("O_Final_letter_all"), 1);
    EXPECT_EQ(p.rig.g().answer[2], 0);
    EXPECT_EQ(p.rig.sounds_played().size(), sounds);
    EXPECT_DOUBLE_EQ(p.rig.one("O_L_O").xscale, 1);
}

TEST(Keys, TheFirstAndLastLettersCodeAToZ) {
    Play p(test::word_horse);
    p.type("az");
    p.settle();
    EXPECT_EQ(p.row(), "AZ");
    EXPECT_EQ(p.answers(), "AZ...");
}

class RowLength : public ::testing::TestWithParam<int> {};

TEST_P(RowLength, TheRowFillsCentredAndFlushAndTurnsTheSignIntoTheCheck) {
    Play p(GetParam());
    const int n = static_cast<int>(p.rig.g().kam7rf);
    p.type_word();
    // The press that fills the row turns the sign at once, while its tile still slides.
    EXPECT_TRUE(p.has("O_letters_check"));
    EXPECT_FALSE(p.has("O_letters_number"));
    EXPECT_EQ(p.rig.g().answer[n], cat::letter_code(p.spelling().back()));
    p.settle();
    EXPECT_EQ(p.row(), test::upper(p.spelling()));
    std::vector<double> xs;
    for (auto* t : p.rig.all("O_Final_letter_all")) {
        EXPECT_EQ(t->speed, 0);
        xs.push_back(t->x);
    }
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs.front(), layout::first_tile_x(n));
    for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_EQ(xs[i] - xs[i - 1], layout::tile_pitch);
    // Centred: the drawn tiles span x+1 .. x+47 of their boxes.
    double centre = (xs.front() + 1 + xs.back() + 47) / 2;
    EXPECT_NEAR(centre, 359.5, 1);
    // The keys stay locked on a full row.
    p.settle(30);
    EXPECT_EQ(p.rig.g().abletopress, 0);
}

INSTANTIATE_TEST_SUITE_P(Lengths, RowLength,
                         ::testing::Values(test::word_big, test::word_city, test::word_horse,
                                           test::word_rabbit, test::word_morning,
                                           test::word_tomorrow, test::word_yesterday,
                                           test::word_dictionary));

TEST(Keys, TilesLaunchedSevenFramesApartSlide56PxApart) {
    Play p(test::word_dictionary);
    p.type("dic", 7);
    auto tiles = p.rig.all("O_Final_letter_all");
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[1]->x - tiles[0]->x, 56);
    EXPECT_EQ(tiles[2]->x - tiles[1]->x, 56);
    for (auto* t : tiles) EXPECT_EQ(t->speed, 8);  // none touched another in flight
    p.settle();
    EXPECT_EQ(p.row(), "DIC");
}

TEST(Keys, TilesSlideOverThePassiveMarkersOfOtherLengths) {
    Play p(test::word_horse);  // 5 letters: the markers of 6..10 stand further left
    p.key('h');
    p.settle();
    EXPECT_EQ(p.rig.one("O_Final_letter_all").x, layout::first_tile_x(5));
}

TEST(Keys, KeysAndTilesDrawTheirShadows) {
    Play p(test::word_horse);
    p.key('h');
    test::RecordingCanvas canvas;
    p.rig.world().draw(canvas);
    auto key = canvas.pictures_of(p.rig.context().pic("S_L_H"));
    ASSERT_EQ(key.size(), 2u);
    EXPECT_EQ(key[0].color, eng::black);
    EXPECT_DOUBLE_EQ(key[0].x, key[1].x + 3);
    EXPECT_DOUBLE_EQ(key[0].xscale, 0.9);  // the shadow shrinks with the key
    auto tile = canvas.pictures_of(p.rig.context().pic("S_final_letters_all"));
    ASSERT_EQ(tile.size(), 2u);
    EXPECT_DOUBLE_EQ(tile[0].x, tile[1].x + 5);
    EXPECT_DOUBLE_EQ(tile[0].xscale, 1);
    EXPECT_DOUBLE_EQ(tile[0].alpha, 0.2);
}

}  // namespace
