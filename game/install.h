// The word game on room_game.
#pragma once

namespace app {
class Game;
}

namespace wordgame {

void install(app::Game& game);

}  // namespace wordgame
