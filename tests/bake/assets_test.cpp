// Checks the assets the build baked for the game, against what the game expects of them.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <set>

#include "support.h"

namespace bake_test {
namespace {

using json = nlohmann::json;

// Compares the baked folder with tables of what the game expects. Tests start from manifest.json,
// parsed once and shared, and follow its entries to the files, whose pixels, sound levels, lengths
// and sizes are then measured directly. A manifest that cannot be opened becomes a null value,
// which the fixture turns into a failure before a test body can index it. The word tests walk
// word_strips or count up to word_count, so these two must agree.
const json& manifest() {
    static const json m = [] {
        std::ifstream in(assets_dir() / "manifest.json");
        return in ? json::parse(in) : json();
    }();
    return m;
}

// The "files" entry is a pattern holding "%d", which gives way to the frame number without
// padding, so frame 7 ends up as plain 7. A pattern without "%d" makes replace throw
// std::out_of_range.
fs::path frame_path(const json& picture, int frame) {
    std::string file = picture["files"];
    file.replace(file.find("%d"), 2, std::to_string(frame));
    return assets_dir() / file;
}

// The name is a borrowed pointer, so whatever text it points to must outlive the entry.
struct geometry {
    const char* name;
    // The origin is in pixels from the top left corner. S_logo, 520 by 240, has it in the centre
    // at 260, 120; the -16 of S_red_dot puts it above the picture's top edge.
    int frames, width, height, xorig, yorig;
};

// The pictures the game draws, with the size and origin its code is written for.
const geometry expected_pictures[] = {
    {"S_bg_splash", 1, 720, 1280, 0, 0},
    {"S_splash_logo", 2, 600, 300, 300, 150},
    {"spr_logo_shadow", 1, 600, 120, 300, 60},
    {"S_splash_logo_txt", 1, 900, 150, 450, 75},
    {"S_fade_in", 1, 32, 32, 0, 0},
    {"S_bg_menu", 1, 720, 1280, 0, 0},
    {"S_logo", 1, 520, 240, 260, 120},
    {"S_red_dot_for_logo_movment", 1, 40, 16, 20, 8},
    {"S_newgame", 1, 440, 120, 220, 60},
    {"S_qamoos", 1, 440, 120, 220, 60},
    {"S_highscores", 1, 440, 120, 220, 60},
    {"S_ouirapps", 1, 200, 84, 100, 42},
    {"S_myad", 1, 120, 120, 60, 60},
    {"S_myad_txt", 2, 220, 64, 110, 32},
    {"S_myad_click", 1, 300, 270, 150, 135},
    {"S_bg_highscores", 1, 720, 1280, 0, 0},
    {"S_highscore_board", 1, 560, 500, 0, 0},
    {"S_first_step", 1, 240, 200, 120, 100},
    {"S_3awda", 1, 110, 110, 55, 55},
    {"S_ad_banner", 1, 720, 90, 0, 0},
    {"S_ad_interstitial", 1, 720, 1280, 0, 0},
    {"S_ad_close", 1, 96, 96, 48, 48},
    {"S_bg_game", 1, 720, 1280, 0, 0},
    {"S_final_letters_all", 27, 49, 56, 0, 0},
    {"S_gold_letters_all", 27, 49, 56, 0, 0},
    {"S_Final_numbers_fake", 1, 16, 64, 0, 0},
    {"S_Final_numbers_real", 1, 16, 64, 0, 0},
    {"S_letters_number", 8, 220, 96, 110, 48},
    {"S_letters_check", 1, 220, 96, 110, 48},
    {"S_next", 1, 290, 128, 145, 64},
    {"S_Eraser_0", 1, 150, 130, 75, 65},
    {"S_red_dot", 1, 24, 24, 12, -16},
    {"S_orange_dot", 1, 24, 24, 12, -16},
    {"S_help", 1, 100, 100, 50, 50},
    {"S_help_animation", 12, 100, 100, 50, 50},
    {"S_help_fake", 1, 100, 100, 50, 50},
    {"S_wrong_meme_fake", 1, 420, 80, 210, 40},
    {"S_wrong_meme_real", 1, 420, 80, 210, 40},
    {"S_gameover_fake", 1, 600, 200, 300, 100},
    {"S_gameover_real", 1, 600, 200, 300, 100},
    {"S_one_fall_down", 10, 60, 60, 30, 30},
    {"S_play_sound_animation", 8, 110, 110, 55, 55},
    {"S_newgame_lose", 1, 240, 90, 120, 45},
    {"S_back_before_gameover", 1, 110, 110, 55, 55},
    {"S_back_after_gameover", 1, 110, 110, 55, 55},
    {"S_bg_qamoos", 1, 720, 1280, 0, 0},
    {"S_ARABIC_WORD_qamoos_fake", 1, 400, 150, 200, 75},
    {"S_back_qamoos", 1, 96, 96, 48, 48},
    {"S_next_qamoos", 1, 96, 96, 48, 48},
    {"S_down_qamoos", 1, 96, 96, 48, 48},
    {"S_up_qamoos", 1, 96, 96, 48, 48},
};

// A strip's name carries its first and last word index, both included: 800_835 holds 835 - 800 + 1
// = 36 cards. The names and frame counts must change together with the word list.
const std::array<std::pair<const char*, int>, 9> word_strips = {{
    {"S_ARABIC_WORD_000_099", 100},
    {"S_ARABIC_WORD_100_199", 100},
    {"S_ARABIC_WORD_200_299", 100},
    {"S_ARABIC_WORD_300_399", 100},
    {"S_ARABIC_WORD_400_499", 100},
    {"S_ARABIC_WORD_500_599", 100},
    {"S_ARABIC_WORD_600_699", 100},
    {"S_ARABIC_WORD_700_799", 100},
    {"S_ARABIC_WORD_800_835", 36},
}};
// The sum of the strips above: 8 x 100 + 36.
constexpr int word_count = 836;

// Frames meant to be invisible: stand-ins the game swaps in to hide something.
bool meant_transparent(const std::string& picture, int frame) {
    static const std::set<std::string> hidden = {"S_Final_numbers_fake", "S_wrong_meme_fake",
                                                 "S_gameover_fake", "S_ARABIC_WORD_qamoos_fake"};
    if (hidden.count(picture)) return true;
    // Of the 27 frames in each letter picture only frame 0 is blank; frames 1 to 26 must show
    // something.
    return frame == 0 && (picture == "S_final_letters_all" || picture == "S_gold_letters_all");
}

class baked_assets : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests below can index
        // the manifest without checking for null.
        if (manifest().is_null()) GTEST_FAIL() << "no manifest.json in " << assets_dir();
    }
};

TEST_F(baked_assets, pictures_have_the_geometry_the_game_is_written_for) {
    std::vector<geometry> all(std::begin(expected_pictures), std::end(expected_pictures));
    // Static and filled completely before use, because the entries made from it keep c_str()
    // pointers: growing the vector later could move the strings and leave those pointers dangling.
    static const std::vector<std::string> key_names = [] {
        std::vector<std::string> v;
        for (char c = 'A'; c <= 'Z'; ++c) v.push_back(std::string("S_L_") + c);
        return v;
    }();
    for (const std::string& key : key_names) all.push_back({key.c_str(), 1, 64, 84, 32, 42});
    for (auto [name, frames] : word_strips) all.push_back({name, frames, 400, 150, 200, 75});

    for (const geometry& g : all) {
        SCOPED_TRACE(g.name);
        // Has to come before the lookup: on a const json object, operator[] with a key that is
        // absent is undefined behaviour.
        ASSERT_TRUE(manifest()["pictures"].contains(g.name));
        const json& p = manifest()["pictures"][g.name];
        EXPECT_EQ(p["frames"], g.frames);
        EXPECT_EQ(p["width"], g.width);
        EXPECT_EQ(p["height"], g.height);
        EXPECT_EQ(p["xorig"], g.xorig);
        EXPECT_EQ(p["yorig"], g.yorig);
        // The box must span the full picture, whatever parts of it are transparent: S_help expects
        // 0, 0, 100, 100.
        EXPECT_EQ(p["bbox"], json({0, 0, g.width, g.height}));
    }
    // Every expected name was found above, so equal counts leave no room for an extra picture.
    // This needs the expected names to be free of duplicates.
    EXPECT_EQ(manifest()["pictures"].size(), all.size())
        << "the manifest names pictures no one asked for";
}

TEST_F(baked_assets, every_frame_exists_at_its_size_and_shows_something_unless_meant_hidden) {
    for (const auto& [name, p] : manifest()["pictures"].items()) {
        for (int f = 0; f < p["frames"].get<int>(); ++f) {
            SCOPED_TRACE(name + " frame " + std::to_string(f));
            const image img = load_png(frame_path(p, f));
            ASSERT_TRUE(img.loaded());
            EXPECT_TRUE(img.has_alpha);
            EXPECT_EQ(img.width, p["width"].get<int>());
            EXPECT_EQ(img.height, p["height"].get<int>());
            if (meant_transparent(name, f)) {
                EXPECT_EQ(max_alpha(img), 0);
            } else {
                EXPECT_GT(max_alpha(img), 0);
            }
        }
    }
}

TEST_F(baked_assets, animation_frames_differ_from_the_frame_before) {
    for (const auto& [name, p] : manifest()["pictures"].items()) {
        if (name.starts_with("S_ARABIC_WORD_")) continue;  // two words may share a translation
        for (int f = 1; f < p["frames"].get<int>(); ++f) {
            // A pair is left out when its earlier frame is a blank one. For the letter pictures
            // the first comparison is therefore frame 2 with frame 1.
            if (meant_transparent(name, f - 1)) continue;
            SCOPED_TRACE(name + " frame " + std::to_string(f));
            EXPECT_NE(load_png(frame_path(p, f)).argb, load_png(frame_path(p, f - 1)).argb);
        }
    }
}

// A card shows its word in dark ink, away from the border, and stays readable small.
TEST_F(baked_assets, every_word_card_carries_dark_lettering_inside_its_border) {
    int checked = 0;
    for (auto [name, frames] : word_strips) {
        const json& p = manifest()["pictures"][name];
        for (int f = 0; f < frames; ++f, ++checked) {
            SCOPED_TRACE(std::string(name) + " frame " + std::to_string(f));
            const image img = load_png(frame_path(p, f));
            ASSERT_TRUE(img.loaded());
            int ink = 0, ink_outside = 0;
            for (int y = 0; y < img.height; ++y)
                for (int x = 0; x < img.width; ++x) {
                    const unsigned v = img.argb[static_cast<std::size_t>(y) * img.width + x];
                    // A whole-number brightness with red, green and blue weighted 3, 6 and 1 out
                    // of 10, so black gives 0 and white 255.
                    const int luma =
                        (((v >> 16) & 255) * 3 + ((v >> 8) & 255) * 6 + (v & 255)) / 10;
                    // Only nearly opaque dark pixels count as ink. Soft edges of the lettering,
                    // being lighter or partly transparent, are ignored.
                    if ((v >> 24) < 250 || luma > 90) continue;
                    // The border is 20 pixels wide at the sides and 15 at top and bottom of a 400
                    // by 150 card, hence the limits 380 and 135.
                    const bool inside = x >= 20 && x < 380 && y >= 15 && y < 135;
                    (inside ? ink : ink_outside)++;
                }
            // The inner area is 360 x 120 = 43200 pixels, so 600 asks for about 1.4 percent of it.
            EXPECT_GT(ink, 600) << "too little lettering to read at 0.55 scale";
            EXPECT_EQ(ink_outside, 0) << "lettering runs into the border";
            // The card itself: opaque cream in the middle of its top edge.
            const unsigned top = img.argb[static_cast<std::size_t>(8) * img.width + 200];
            EXPECT_EQ(top >> 24, 255u);
        }
    }
    // Ties the strip table to word_count: a strip left out or given a wrong length fails here even
    // if each card it names is good.
    EXPECT_EQ(checked, word_count);
}

struct sound_case {
    const char* name;
    // Shortest and longest length allowed, in seconds, both ends included.
    double min_s, max_s;
};
const sound_case effects[] = {
    {"snd_woosh_1", 0.4, 0.8},   {"snd_woosh_2", 0.35, 0.7},   {"snd_wink", 0.15, 0.4},
    {"sound_click", 0.03, 0.08}, {"sound_click2", 0.06, 0.14}, {"sound_correct", 0.5, 0.9},
    {"sound_wrong", 0.35, 0.7},  {"sound_eraser", 0.2, 0.45},  {"sound_lamp", 0.3, 0.6},
    {"sound_locked", 0.15, 0.4}, {"music_mm", 16, 24},
};

TEST_F(baked_assets, effects_and_music_are_audible_unclipped_mono_44k_and_timed_right) {
    for (const sound_case& c : effects) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(manifest()["sounds"].contains(c.name));
        const json& entry = manifest()["sounds"][c.name];
        const sox_stats s = sound_stats(assets_dir() / entry["file"].get<std::string>());
        ASSERT_TRUE(s.ok);
        EXPECT_EQ(s.rate, 44100);
        EXPECT_EQ(s.channels, 1);
        EXPECT_GE(s.length_s, c.min_s);
        EXPECT_LE(s.length_s, c.max_s);
        // The manifest gives milliseconds and the measurement seconds. The 1.5 leaves room for
        // rounding: a sound of 0.5 s may be recorded as anything from 498.5 to 501.5.
        EXPECT_NEAR(entry["ms"].get<double>(), s.length_s * 1000, 1.5);
        EXPECT_GT(s.rms_db, -30);
        EXPECT_LT(s.peak_db, -1) << "too close to clipping";
        EXPECT_GT(s.peak_db, -6) << "far quieter than the other sounds";
    }
}

TEST_F(baked_assets, menu_music_loops_without_a_click) {
    const std::vector<short> samples = decode(assets_dir() / "sounds" / "music_mm.ogg");
    // Sixteen seconds at 44100 samples a second is 705600 samples. The check is fatal because
    // front() and back() below are undefined on an empty vector. A beat is 44100 x 60 / 100 =
    // 26460 samples, and the length must divide by that exactly.
    ASSERT_GT(samples.size(), 44100u * 16);
    // The seam should be no bigger a step than the music takes between two samples anyway.
    EXPECT_LT(std::abs(samples.front() - samples.back()), 800);
    // A whole number of beats at its tempo of 100 per minute.
    EXPECT_EQ(samples.size() % (44100 * 60 / 100), 0u);
}

// And they are evenly loud: a learner should not reach for the volume between two words.
TEST_F(baked_assets, every_pronunciation_is_speech_of_a_sensible_length_and_loudness) {
    // Task b takes words b, b + 8, b + 16 and so on, so each word is measured once. With 836
    // words, tasks 0 to 3 get 105 each and tasks 4 to 7 get 104.
    const int batches = 8;
    // The tasks only read the shared manifest and return their measurements; the checks run on the
    // test's own thread. If a fatal check returns early, destroying these futures waits for the
    // tasks still running.
    std::vector<std::future<std::vector<std::pair<int, sox_stats>>>> work;
    for (int b = 0; b < batches; ++b)
        work.push_back(std::async(std::launch::async, [b] {
            std::vector<std::pair<int, sox_stats>> out;
            for (int i = b; i < word_count; i += batches) {
                // A missing entry comes back as null and turns into default stats, so the worker
                // neither throws nor loses count of the word.
                const json& entry = manifest()["sounds"].value("sound" + std::to_string(i), json());
                out.push_back({i, entry.is_null() ? sox_stats{}
                                                  : sound_stats(assets_dir() /
                                                                entry["file"].get<std::string>())});
            }
            return out;
        }));
    int checked = 0;
    // Starting values that any real level replaces: RMS in dBFS lies below 0 and far above -1000.
    // The index -1 means no word yet.
    std::pair<double, int> quietest{0, -1}, loudest{-1000, -1};
    for (auto& w : work)
        for (const auto& [i, s] : w.get()) {
            SCOPED_TRACE("sound" + std::to_string(i));
            ++checked;
            // Pairs compare by level first, so the index of the quietest or loudest word travels
            // with its level into the message at the end.
            quietest = std::min(quietest, {s.rms_db, i});
            loudest = std::max(loudest, {s.rms_db, i});
            ASSERT_TRUE(s.ok);
            EXPECT_GE(s.length_s, 0.2);
            EXPECT_LE(s.length_s, 2.5);
            EXPECT_GT(s.rms_db, -40);
            EXPECT_LT(s.peak_db, -0.2) << "clips after decoding";
            EXPECT_EQ(s.channels, 1);
            EXPECT_NEAR(manifest()["sounds"]["sound" + std::to_string(i)]["ms"].get<double>(),
                        s.length_s * 1000, 1.5);
        }
    EXPECT_EQ(checked, word_count);
    EXPECT_LE(loudest.first - quietest.first, 3.0)
        << "RMS from " << quietest.first << " dBFS (sound" << quietest.second << ") to "
        << loudest.first << " dBFS (sound" << loudest.second << ")";
}

// Adds up every card and every pronunciation. The limit is in decimal megabytes, 12,000,000 bytes,
// or about 14,350 a word for card and sound together. A missing file makes file_size throw, which
// also fails the test.
TEST_F(baked_assets, word_assets_fit_in_twelve_megabytes) {
    std::uintmax_t total = 0;
    for (auto [name, frames] : word_strips)
        for (int f = 0; f < frames; ++f)
            total += fs::file_size(frame_path(manifest()["pictures"][name], f));
    for (int i = 0; i < word_count; ++i)
        total += fs::file_size(assets_dir() / "sounds" / ("sound" + std::to_string(i) + ".ogg"));
    EXPECT_LT(total, 12u * 1000 * 1000);
}

TEST_F(baked_assets, fonts_are_shipped_at_the_sizes_the_game_uses) {
    const std::pair<const char*, int> fonts[] = {
        {"font_level", 52}, {"font_levelz", 64}, {"font_highscores", 72}, {"font_words", 44}};
    for (auto [name, size] : fonts) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(manifest()["fonts"].contains(name));
        EXPECT_EQ(manifest()["fonts"][name]["size"], size);
        const fs::path file = assets_dir() / manifest()["fonts"][name]["file"].get<std::string>();
        ASSERT_TRUE(fs::exists(file));
        std::ifstream in(file, std::ios::binary);
        // Zeroed first, so a file shorter than four bytes is compared as zeros and fails.
        char magic[4] = {};
        in.read(magic, 4);
        // The length 4 is needed because the text holds zero bytes: built from the bare literal,
        // the expected string would be empty.
        EXPECT_EQ(std::string(magic, 4), std::string("\0\1\0\0", 4)) << "not a TrueType font";
    }
}

}  // namespace
}  // namespace bake_test
