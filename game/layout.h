// Where everything stands on room_game (720 × 1280), and the geometry of the row of tiles.
#pragma once

#include <array>
#include <string_view>

namespace wordgame::layout {

// Every tile and dot starts here and moves left.
inline constexpr double launch_x = 575, launch_y = 677;

// Tiles are 49 px wide collision boxes drawn 46 px wide; at 8 px a step they come to rest
// 48 px apart. The first tile of an n-letter row rests at x = first_tile_x(n), which keeps
// every row centred on x = 359 and on the launch point's 8 px grid.
inline constexpr double tile_pitch = 48;
constexpr double first_tile_x(int letters) {
    return 287 - 24.0 * (letters - 3);
}
// The stop marker's right edge sits 4 px past that rest point: the first step that
// overlaps it is the one that lands there.
constexpr double marker_x(int letters) {
    return first_tile_x(letters) - 12;
}
inline constexpr double marker_y = launch_y - 4;

// The phone keyboard: QWERTY rows of 10, 9 and 7 keys.
inline constexpr std::array<std::string_view, 3> key_rows = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
inline constexpr std::array<double, 3> key_row_y = {880, 985, 1090};
inline constexpr double key_pitch = 70;

inline constexpr double centre_x = 360;
inline constexpr double picture_y = 330;
inline constexpr double sign_y = 545;
inline constexpr double wrong_y = 785;
inline constexpr double eraser_x = 672, eraser_y = 705;
inline constexpr double help_x = 58, help_y = 1090;
inline constexpr double back_x = 75, back_y = 80;
inline constexpr double panel_y = 935;
inline constexpr double newgame_lose_x = 487, newgame_lose_y = 1127;
inline constexpr double minus_one_x = 590, minus_one_y = 60;
// The falling minus one starts between the lamp that the background draws and the help
// count, which grows rightwards from there, so the two never cover each other.
inline constexpr double help_count_x = 624, help_count_y = 60;
inline constexpr double level_x = 359, level_y = 75;

// How dark the drop shadows of the picture, the keys and the tiles are.
inline constexpr double shadow_alpha = 0.2;

// Drawing order: smaller depths in front.
inline constexpr int depth_picture = 10, depth_marker = 5, depth_controls = 0, depth_tiles = -5,
                     depth_dots = -6, depth_panel = -3, depth_wrong = -10, depth_hud = -20;

}  // namespace wordgame::layout
