// The word game's clusters of kinds, each installed by its own file.
#pragma once

namespace ctx {
class Context;
}

namespace wordgame {

// game state, screen start, the stop markers, picture, sign, head-up display
void install_state(ctx::Context& ctx);
void install_keys(ctx::Context& ctx);     // letter keys and tiles, which stop at the markers
void install_eraser(ctx::Context& ctx);   // the eraser and its dot
void install_help(ctx::Context& ctx);     // the help, the wiping dot and the game-over reveal
void install_check(ctx::Context& ctx);    // check, right answer, wrong answer and game over
void install_next(ctx::Context& ctx);     // the next-word button
void install_leaving(ctx::Context& ctx);  // back and new-game buttons, high scores

}  // namespace wordgame
