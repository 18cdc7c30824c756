// The word game's clusters of kinds, each installed by its own file.
#pragma once

namespace app {
class Game;
}

namespace wordgame {

void install_state(app::Game& game);    // game state, screen start, picture, sign, head-up display
void install_keys(app::Game& game);     // letter keys, tiles and stop markers
void install_eraser(app::Game& game);   // the eraser and its dot
void install_help(app::Game& game);     // the help, the wiping dot and the game-over reveal
void install_check(app::Game& game);    // check, right answer, wrong answer and game over
void install_next(app::Game& game);     // the next-word button
void install_leaving(app::Game& game);  // back and new-game buttons, high scores

}  // namespace wordgame
