#include "game/install.h"

#include "context/context.h"
#include "game/clusters.h"

namespace wordgame {

void install(ctx::Context& ctx) {
    // Order matters only for kinds named at install time: each cluster uses earlier ones.
    install_state(ctx);
    install_keys(ctx);
    install_eraser(ctx);
    install_help(ctx);
    install_check(ctx);
    install_next(ctx);
    install_leaving(ctx);
}

}  // namespace wordgame
