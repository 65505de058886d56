/*
 * Sine and cosine in degrees: the angle is folded into one turn first, so that right angles
 * compare exactly and get exact answers.
 */
#include "platform/runtime/numeric.hpp"

#include <numbers>

namespace sky {

namespace {
// Angle folded into [0, 360).
double fold(double degrees) {
    double a = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input: -450 leaves -90, which becomes 270 here.
    if (a < 0) a += 360.0;
    return a;
}
} // namespace

double dcos(double degrees) {
    const double a = fold(degrees);
    if (a == 0.0) return 1.0;
    if (a == 90.0 || a == 270.0) return 0.0;
    if (a == 180.0) return -1.0;
    return std::cos(a * std::numbers::pi / 180.0);
}

double dsin(double degrees) {
    const double a = fold(degrees);
    if (a == 0.0 || a == 180.0) return 0.0;
    if (a == 90.0) return 1.0;
    if (a == 270.0) return -1.0;
    return std::sin(a * std::numbers::pi / 180.0);
}

} // namespace sky
