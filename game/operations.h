// The word game's shared operations and the helpers its clusters use together.
#pragma once

#include <string>

#include "engine/world.h"

namespace ctx {
class Context;
}

namespace wordgame {

// A new random word: its index, its letter count, and the answers cleared.
void pick_new_word(ctx::Context& ctx);
// A new game with the given help points, at level 1, not over, on a new word.
void start_game(ctx::Context& ctx, double help_points);
// Enters a level into the top three and rewrites the high-score file when the list changes.
void enter_highscore(ctx::Context& ctx, double level);

// The kind name of the letter key with code 1..26 (O_L_A .. O_L_Z).
std::string key_kind(int code);
// The kind name of the stop marker of an n-letter row, "fake" (passive) or "real" (active):
// O_Final_numbers_fake_3 .. O_Final_numbers_real_10.
std::string marker_kind(const char* state, int letters);

// The keys' lock: abletopress is 1 exactly when nothing holds the keys. The holders are a key
// cooling down after its press, a help in progress and an eraser dot on its way; a full row
// keeps them closed as well. Each holder's end reopens the keys only if no other holds them.
enum class KeyHold { cooldown, help, erasing };
void hold_keys(ctx::Context& ctx, KeyHold hold);
void release_keys(ctx::Context& ctx, KeyHold hold);

// Every working eraser dot stops: a help or reveal has just wiped the row and counted it.
void stop_eraser_dots(ctx::Context& ctx);

// Switches every entity standing in one kind into another.
void switch_all(ctx::Context& ctx, const char* from, const char* to, bool run_create);

}  // namespace wordgame
