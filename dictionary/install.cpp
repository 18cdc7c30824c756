#include "dictionary/install.h"

#include "app/game.h"

namespace dict {

void install(app::Game&) {}

}  // namespace dict
