// The full state line of the trace: every global field by name and every entity.
#pragma once

#include <nlohmann/json.hpp>

namespace app {

class Game;

nlohmann::ordered_json global_json(const Game& game);
nlohmann::ordered_json entities_json(const Game& game);

}  // namespace app
