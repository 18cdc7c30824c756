// The paged dictionary on room_qamoos.
#pragma once

namespace app {
class Game;
}

namespace dict {

void install(app::Game& game);

}  // namespace dict
