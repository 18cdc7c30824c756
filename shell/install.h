// Start-up and shell: the global record's first values, the splash, the menu music, the
// menu and back buttons, the high-score screen, advertisements and the store links.
#pragma once

namespace ctx {
class Context;
}

namespace shell {

// The screen the game begins with.
inline constexpr const char* first_screen = "room_splash";

// Defines every screen of the game and installs the shell's kinds on them.
void install(ctx::Context& ctx);

// Shows an interstitial if one is loaded and records when; called just before a button's
// screen change, restart or dictionary page turn.
void show_int(ctx::Context& ctx);

}  // namespace shell
