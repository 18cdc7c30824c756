// The shell's clusters of kinds, each installed by its own file.
#pragma once

namespace app {
class Game;
}

namespace shell {

void install_startup(app::Game& game);
void install_splash(app::Game& game);
void install_menu(app::Game& game);
void install_highscores(app::Game& game);
void install_ads(app::Game& game);
void install_store(app::Game& game);

}  // namespace shell
