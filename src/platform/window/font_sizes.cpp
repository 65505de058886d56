#include "platform/window/font_sizes.hpp"

#include <algorithm>
#include <cmath>

namespace sky {

double font_size(font_id f) {
    // The score has to read big and bold at a glance over the sky.
    switch (f) {
    case font_id::score:
        return 64;
    case font_id::recorde:
        return 26;
    case font_id::xp:
        // The title's statistics are laid out line by line from a fixed top,
        // with the challenge clock and the win counters at fixed places under
        // them: ten and eleven lines of this size must end above y 305.
        return 15;
    case font_id::pvp:
        return 24;
    case font_id::mira:
        // The XP line stands across the top of a switch: small, so that
        // the switch's on and off still show round it.
        return 15;
    }
    return 20;
}

int font_pixels(font_id f, double scale) {
    return std::max(1, static_cast<int>(std::lround(font_size(f) * scale)));
}

} // namespace sky
