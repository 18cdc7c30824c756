#include "shell/install.h"

#include "app/game.h"
#include "shell/clusters.h"

namespace shell {

void install(app::Game& game) {
    eng::World& w = game.world;
    for (const char* name :
         {"room_splash", "room_mm", "room_game", "room_qamoos", "room_highscores"})
        w.define_screen(name);
    auto background = [&](const char* screen, const char* picture) {
        w.screen(game.screen(screen)).background = game.pic(picture);
    };
    background("room_splash", "S_bg_splash");
    background("room_mm", "S_bg_menu");
    background("room_game", "S_bg_game");
    background("room_qamoos", "S_bg_qamoos");
    background("room_highscores", "S_bg_highscores");

    install_startup(game);
    install_splash(game);
    install_menu(game);
    install_highscores(game);
    install_ads(game);
    install_store(game);
}

}  // namespace shell
