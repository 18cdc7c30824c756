// The word game on room_game.
#pragma once

namespace ctx {
class Context;
}

namespace wordgame {

void install(ctx::Context& ctx);

}  // namespace wordgame
