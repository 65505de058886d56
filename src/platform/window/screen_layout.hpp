#pragma once
// Where the 480 x 800 screen lies in the window's pixels: scaled as large as
// it fits, keeping its shape, centred, with black bars on the rest.
//
// Turned: a landscape window showing the split screen of a match shows the
// screen a quarter turn clockwise, as a phone turned on its side with its top
// edge to the right, so that both views, each turned a quarter counter-
// clockwise, stand upright. Screen units and everything mapped through them
// stay as they are; only the way to the pixels turns.
#include "platform/runtime/view.hpp"

namespace sky {

struct screen_layout {
    int pixel_width = 480, pixel_height = 800; // the whole drawing surface
    double scale = 1;                          // pixels per screen unit
    double offset_x = 0, offset_y = 0;         // the screen's top-left as shown, in pixels
    bool turned = false;

    // `views_on`: the split screen is shown; a landscape surface then turns.
    static screen_layout fit(int pixel_width, int pixel_height, bool views_on = false);

    point to_pixels(point screen) const {
        if (turned)
            return {offset_x + (screen_height - screen.y) * scale, offset_y + screen.x * scale};
        return {offset_x + screen.x * scale, offset_y + screen.y * scale};
    }
    point to_screen(point pixel) const {
        const double ux = (pixel.x - offset_x) / scale, uy = (pixel.y - offset_y) / scale;
        if (turned) return {uy, screen_height - ux};
        return {ux, uy};
    }
    // The turn the layout adds to every picture, degrees counter-clockwise.
    double angle() const { return turned ? -90 : 0; }
    // The screen's own area in pixels, bars excluded.
    rect screen_pixels() const {
        return turned ? rect{offset_x, offset_y, screen_height * scale, screen_width * scale}
                      : rect{offset_x, offset_y, screen_width * scale, screen_height * scale};
    }
};

} // namespace sky
