#pragma once
// Tolerant comparisons for game values. Every equality and order test on game
// numbers goes through these, so that ten subtractions of 0.1 from 1 equal 0.
#include <cmath>

namespace sky {

inline constexpr double epsilon = 1e-5;

inline bool eq(double a, double b) {
    return std::fabs(a - b) < epsilon;
}
inline bool ne(double a, double b) {
    return !eq(a, b);
}
inline bool lt(double a, double b) {
    return a < b - epsilon;
}
inline bool gt(double a, double b) {
    return a > b + epsilon;
}
inline bool le(double a, double b) {
    return !gt(a, b);
}
inline bool ge(double a, double b) {
    return !lt(a, b);
}

// A flag or whole number stored as a double, read as a truth value.
inline bool truthy(double v) {
    return v > 0.5;
}

// Trigonometry in degrees, exact on the right angles: gravity at 270 must not
// leak a 1e-16 sideways drift into a body that never moves sideways.
double dcos(double degrees);
double dsin(double degrees);

} // namespace sky
