/*
 * Builds the game by letting four subsystems install themselves into one Game, then hands the
 * start and each frame on to the world.
 */
#include "app/game.h"

#include "catalogue/install.h"
#include "dictionary/install.h"
#include "game/install.h"
#include "shell/install.h"

namespace app {

Game::Game(const eng::AssetCatalog& assets_in, Services services)
    : assets(assets_in), world(assets_in), s(services) {
    // Shell first: it defines the screens the other subsystems fill.
    shell::install(*this);
    cat::install(*this);
    wordgame::install(*this);
    dict::install(*this);
}

eng::Kind& Game::define(std::string_view name, std::string_view picture) {
    // An empty picture name gives the kind no_asset instead of a lookup through pic.
    eng::KindId id =
        world.define_kind(std::string(name), picture.empty() ? eng::no_asset : pic(picture));
    return world.kind(id);
}

void Game::start() {
    world.start(screen("room_splash"));
}

void Game::frame(const eng::InputSource& inputs) {
    world.run_frame(inputs);
}

}  // namespace app
