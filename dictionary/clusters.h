// The dictionary's clusters of kinds, each installed by its own file.
#pragma once

#include <array>

#include "dictionary/pages.h"

namespace app {
class Game;
}

namespace dict {

void install_rows(app::Game& game, const RowKinds& rows);
// The pages one press of each page button leads to from this page.
std::array<int, 4> pages_one_turn_away(int page);
void install_page_buttons(app::Game& game, const RowKinds& rows);
void install_speakers(app::Game& game, const RowKinds& rows);

}  // namespace dict
