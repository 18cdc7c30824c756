// Start-up and shell: the global record's first values, the splash, the menu music, the
// menu and back buttons, the high-score screen, advertisements and the store links.
#pragma once

namespace app {
class Game;
}

namespace shell {

// Defines every screen of the game and installs the shell's kinds on them.
void install(app::Game& game);

// Shows an interstitial if one is loaded and records when; called just before a button's
// screen change, restart or dictionary page turn.
void show_int(app::Game& game);

}  // namespace shell
