// The high-score screen and the menu logo's bob.
#include "app/game.h"
#include "shell/clusters.h"

namespace shell {

void install_highscores(app::Game&) {}

}  // namespace shell
