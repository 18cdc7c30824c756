// The paged dictionary on room_qamoos.
#pragma once

namespace ctx {
class Context;
}

namespace dict {

void install(ctx::Context& ctx);

}  // namespace dict
