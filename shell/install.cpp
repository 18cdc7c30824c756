/*
 * Defines the five screens at one size, gives each its background, then runs the installers of the
 * shell's clusters. The screens come first because the installers look them up by name to place
 * kinds on them.
 */
#include "shell/install.h"

#include "context/context.h"
#include "shell/clusters.h"
#include "shell/layout.h"

namespace shell {

void install(ctx::Context& ctx) {
    eng::World& w = ctx.world;
    for (const char* name :
         {"room_splash", "room_mm", "room_game", "room_qamoos", "room_highscores"})
        w.define_screen(name, layout::room_width, layout::room_height);
    auto background = [&](const char* screen, const char* picture) {
        w.screen(ctx.screen(screen)).background = ctx.pic(picture);
    };
    background("room_splash", "S_bg_splash");
    background("room_mm", "S_bg_menu");
    background("room_game", "S_bg_game");
    background("room_qamoos", "S_bg_qamoos");
    background("room_highscores", "S_bg_highscores");

    // Puts gamestart at the front of the splash's placements, ahead of those install_splash
    // appends.
    install_startup(ctx);
    install_splash(ctx);
    install_menu(ctx);
    install_highscores(ctx);
    install_ads(ctx);
    install_store(ctx);
}

}  // namespace shell
