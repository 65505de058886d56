/*
 * Builds colours from doubles, rounding before clamping: 254.6 gives 255, -3 gives 0, and NaN or
 * infinity gives 0.
 */
#include "platform/runtime/colour.hpp"

#include <algorithm>
#include <cmath>

namespace sky {

namespace {
std::uint8_t channel(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
} // namespace

rgb make_rgb(double r, double g, double b) {
    return {channel(r), channel(g), channel(b)};
}

} // namespace sky
