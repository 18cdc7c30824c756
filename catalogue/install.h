// The word catalogue's kinds: the game's lookup and the dictionary's pair of lookups.
#pragma once

namespace app {
class Game;
}

namespace cat {

// Copies word index's letters into right1.. and its pronunciation into playthissound;
// a number with no entry changes nothing.
void load_word(app::Game& game, double index);

void install(app::Game& game);

}  // namespace cat
