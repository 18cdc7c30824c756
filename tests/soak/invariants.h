// The rules the global record and the row keep after every frame, checked by the soak runs.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/rig.h"

namespace test {

// How long a soak runs: HIJAA_SOAK_FRAMES, or 200 000 frames (the slice CI runs).
inline long soak_frames() {
    const char* env = std::getenv("HIJAA_SOAK_FRAMES");
    return env ? std::atol(env) : 200000;
}

// Every broken rule, as a line naming it; empty when all hold.
std::vector<std::string> broken_invariants(Rig& rig);

// The last lines of the run's trace and the state now, to read a failure by.
std::string recent_trace(Rig& rig, std::size_t lines);

}  // namespace test
