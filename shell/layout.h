// Where the shell's entities stand on their screens, and the size of every screen.
#pragma once

namespace shell::layout {

// Every screen of the game is one portrait room of this size.
inline constexpr int room_width = 720, room_height = 1280;

inline constexpr double centre_x = 360;

// Main menu.
inline constexpr double logo_y = 230, logo_marker_above_y = 90, logo_marker_below_y = 370;
inline constexpr double newgame_y = 530, qamoos_y = 690, highscores_y = 850;
// The store row sits low enough that the high-score button, at 1.5 while pressed, stays
// clear of the panel.
inline constexpr double more_apps_x = 150, more_apps_y = 1085, more_apps_scale = 1.2;
inline constexpr double panel_x = 520, panel_y = 1085;
inline constexpr double panel_icon_y = panel_y - 25, panel_badge_y = panel_y + 85;

// The back button of the dictionary and the high-score screen.
inline constexpr double back_x = 75, back_y = 80;

// High-score screen.
inline constexpr double board_x = 80, board_y = 390;
inline constexpr double decoration_y = 1030;

}  // namespace shell::layout
