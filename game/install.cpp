#include "game/install.h"

#include "app/game.h"
#include "game/clusters.h"

namespace wordgame {

void install(app::Game& game) {
    // Order matters only for kinds named at install time: each cluster uses earlier ones.
    install_state(game);
    install_keys(game);
    install_eraser(game);
    install_help(game);
    install_check(game);
    install_next(game);
    install_leaving(game);
}

}  // namespace wordgame
