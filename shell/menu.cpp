// The menu's screen buttons and the back button.
#include "app/game.h"
#include "shell/clusters.h"

namespace shell {

void install_menu(app::Game&) {}

}  // namespace shell
