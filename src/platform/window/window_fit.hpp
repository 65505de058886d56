#pragma once
// A window asked for at a size the desktop cannot show whole (a 1080 x 1800
// window on a 1200-pixel-high screen) opens smaller, in the same shape, so
// that none of it lies off-screen.

namespace sky {

struct window_size {
    int width = 0, height = 0;
    bool operator==(const window_size&) const = default;
};

// `wanted` when it fits in `room`, else the largest size of its shape that
// does, never below 1 x 1. A `room` without an area (unknown) fits anything.
window_size fit_window(window_size wanted, window_size room);

} // namespace sky
