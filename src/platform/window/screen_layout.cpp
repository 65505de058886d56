#include "platform/window/screen_layout.hpp"

#include <algorithm>
#include <cmath>

namespace sky {

screen_layout screen_layout::fit(int pixel_width, int pixel_height, bool views_on) {
    screen_layout l;
    // At least one pixel, so the scale that to_screen divides by is never zero.
    l.pixel_width = std::max(pixel_width, 1);
    l.pixel_height = std::max(pixel_height, 1);
    l.turned = views_on && l.pixel_width > l.pixel_height;
    const double across = l.turned ? screen_height : screen_width;
    const double down = l.turned ? screen_width : screen_height;
    // The tighter side decides. Turned at 1000 x 800: min(1000 / 800, 800 / 480) = 1.25, leaving
    // bars of 100 pixels above and below.
    l.scale = std::min(l.pixel_width / across, l.pixel_height / down);
    // Whole pixels, so the bars end on a clean edge.
    l.offset_x = std::floor((l.pixel_width - across * l.scale) / 2);
    l.offset_y = std::floor((l.pixel_height - down * l.scale) / 2);
    return l;
}

} // namespace sky
