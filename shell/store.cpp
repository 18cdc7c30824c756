// The more-apps button and the promoted-app panel.
#include "app/game.h"
#include "shell/clusters.h"

namespace shell {

void install_store(app::Game&) {}

}  // namespace shell
