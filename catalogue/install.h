// The word catalogue's kinds: the game's lookup and the dictionary's pair of lookups.
#pragma once

namespace ctx {
class Context;
}

namespace cat {

// Copies word index's letters into right1.. and its pronunciation into playthissound;
// a number with no entry changes nothing.
void load_word(ctx::Context& ctx, double index);

void install(ctx::Context& ctx);

}  // namespace cat
