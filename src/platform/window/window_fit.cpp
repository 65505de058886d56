#include "platform/window/window_fit.hpp"

#include <algorithm>
#include <cmath>

namespace sky {

window_size fit_window(window_size wanted, window_size room) {
    if (room.width <= 0 || room.height <= 0 || wanted.width <= 0 || wanted.height <= 0)
        return wanted;
    if (wanted.width <= room.width && wanted.height <= room.height) return wanted;
    const double kx = static_cast<double>(room.width) / wanted.width;
    const double ky = static_cast<double>(room.height) / wanted.height;
    // The side that limits takes the room's whole length; the other is
    // rounded to the nearest pixel that still fits.
    window_size out =
        kx <= ky ? window_size{room.width, static_cast<int>(std::lround(wanted.height * kx))}
                 : window_size{static_cast<int>(std::lround(wanted.width * ky)), room.height};
    out.width = std::clamp(out.width, 1, room.width);
    out.height = std::clamp(out.height, 1, room.height);
    return out;
}

} // namespace sky
