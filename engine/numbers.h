// Number comparisons with a small tolerance, so that sums of steps (25 × 0.04, 7 × 0.03)
// reach their bounds exactly as the frame timelines expect.
#pragma once

#include <cmath>

namespace eng {

inline constexpr double tolerance = 1e-7;

inline bool num_eq(double a, double b) {
    return std::fabs(a - b) <= tolerance;
}
inline bool num_lt(double a, double b) {
    return a < b - tolerance;
}
inline bool num_le(double a, double b) {
    return a <= b + tolerance;
}
inline bool num_gt(double a, double b) {
    return a > b + tolerance;
}
inline bool num_ge(double a, double b) {
    return a >= b - tolerance;
}

}  // namespace eng
