#include "game/install.h"

#include "app/game.h"

namespace wordgame {

void install(app::Game&) {}

}  // namespace wordgame
