/*
 * Installs the subsystems into one context, which must happen before start_game looks up the
 * shell's first screen there.
 */
#include "app/subsystems.h"

#include "catalogue/install.h"
#include "context/context.h"
#include "dictionary/install.h"
#include "game/install.h"
#include "shell/install.h"

namespace app {

void install_subsystems(ctx::Context& ctx) {
    shell::install(ctx);
    cat::install(ctx);
    wordgame::install(ctx);
    dict::install(ctx);
}

void start_game(ctx::Context& ctx) {
    ctx.world.start(ctx.screen(shell::first_screen));
}

}  // namespace app
