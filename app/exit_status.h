// How hijaa ends: its exit statuses, and the one line and status for whatever a run throws.
#pragma once

#include <exception>
#include <string>

namespace app {

inline constexpr int exit_ok = 0;
inline constexpr int exit_bad_input = 2;   // a bad option or script line
inline constexpr int exit_bad_assets = 3;  // missing or broken assets
// The machine cannot give the run what it needs: no display for a window, or a trace that
// cannot be written.
inline constexpr int exit_no_output = 4;
inline constexpr int exit_internal = 5;  // a fault in hijaa itself

inline constexpr const char* bake_hint =
    "bake them with: scripts/play, or cmake --build build/release --target bake";

// Writes "hijaa: " and the line to standard error; returns the code.
int fail(int code, const std::string& line);

// The line and status for an exception a run threw: asset faults name the file and the bake,
// anything else is hijaa's own fault and says so.
int fail_with(const std::exception_ptr& thrown);

// Runs body, which returns an exit status, turning what it throws into fail_with's.
template <class Body>
int guarded(Body&& body) {
    try {
        return body();
    } catch (...) {
        return fail_with(std::current_exception());
    }
}

}  // namespace app
