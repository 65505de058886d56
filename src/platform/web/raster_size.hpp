#pragma once
// The pixels of a picture's raster at a scale: each frame rounded up to
// whole pixels (a hair under a pixel is not one more), laid side by side.
#include <algorithm>
#include <cmath>

#include "platform/runtime/sprite.hpp"

namespace sky {

struct raster_size {
    int width = 1, height = 1, frames = 1;
};

inline raster_size raster_size_of(const sprite_info& s, double scale) {
    raster_size r;
    r.frames = std::max(s.frames, 1);
    r.width = std::max(1, static_cast<int>(std::ceil(s.width * scale - 1e-9))) * r.frames;
    r.height = std::max(1, static_cast<int>(std::ceil(s.height * scale - 1e-9)));
    return r;
}

} // namespace sky
