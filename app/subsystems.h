// The four subsystems put into one context, and where the game begins.
#pragma once

namespace ctx {
class Context;
}

namespace app {

// Every subsystem's kinds and screens; shell first, as it defines the screens the others
// fill.
void install_subsystems(ctx::Context& ctx);

// Frame 0: the first screen starts.
void start_game(ctx::Context& ctx);

}  // namespace app
