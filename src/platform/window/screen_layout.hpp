#pragma once
// Where the 480 x 800 screen lies in the window's pixels: scaled as large as
// it fits, keeping its shape, centred, with black bars on the rest.
#include "platform/runtime/view.hpp"

namespace sky {

struct screen_layout {
    int pixel_width = 480, pixel_height = 800; // the whole drawing surface
    double scale = 1;                          // pixels per screen unit
    double offset_x = 0, offset_y = 0;         // the screen's top-left, in pixels

    static screen_layout fit(int pixel_width, int pixel_height);

    point to_pixels(point screen) const {
        return {offset_x + screen.x * scale, offset_y + screen.y * scale};
    }
    point to_screen(point pixel) const {
        return {(pixel.x - offset_x) / scale, (pixel.y - offset_y) / scale};
    }
    // The screen's own area in pixels, bars excluded.
    rect screen_pixels() const {
        return {offset_x, offset_y, screen_width * scale, screen_height * scale};
    }
};

} // namespace sky
