// The shell's clusters of kinds, each installed by its own file.
#pragma once

namespace ctx {
class Context;
}

namespace shell {

void install_startup(ctx::Context& ctx);
void install_splash(ctx::Context& ctx);
void install_menu(ctx::Context& ctx);
void install_highscores(ctx::Context& ctx);
void install_ads(ctx::Context& ctx);
void install_store(ctx::Context& ctx);

}  // namespace shell
