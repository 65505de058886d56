#include "platform/window/enlarged_scale.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace sky {

namespace {

// Scale steps of a half octave.
constexpr double steps_per_octave = 2;

// Step `n` above the screen's scale, within the bound; 0 when no larger
// than the screen's. Always worked out from `n` itself, so that a step
// asked for ahead and the same step asked for later are the same number.
double step_scale(const sprite_info& sprite, double pixel_scale, double n, double max_pixels) {
    const double area = sprite.width * std::max(sprite.frames, 1) * sprite.height;
    if (area <= 0 || pixel_scale <= 0) return 0;
    const double scale = std::min(pixel_scale * std::exp2(n / steps_per_octave),
                                  std::sqrt(std::max(0.0, max_pixels) / area));
    // A screen too small for any gain keeps the ordinary raster.
    return scale > pixel_scale * 1.01 ? scale : 0;
}

// The step a factor is rounded up to. The 1e-9 keeps a factor that lands
// on a step (4 after rounding errors) on that step.
double step_of(double factor) {
    return std::ceil(std::log2(factor) * steps_per_octave - 1e-9);
}

} // namespace

double enlarged_scale(const sprite_info& sprite, double pixel_scale, double factor,
                      double max_pixels) {
    if (!(factor > enlarge_above)) return 0;
    return step_scale(sprite, pixel_scale, step_of(factor), max_pixels);
}

double next_enlarged_scale(const sprite_info& sprite, double pixel_scale, double scale,
                           double max_pixels, double reach) {
    if (pixel_scale <= 0 || scale <= 0) return 0;
    const double n = std::round(std::log2(scale / pixel_scale) * steps_per_octave);
    // Step n serves every factor up to 2^(n / 2): beyond that the next.
    if (!(reach > std::exp2(n / steps_per_octave) * (1 + 1e-9))) return 0;
    const double next = step_scale(sprite, pixel_scale, n + 1, max_pixels);
    return next > scale * 1.01 ? next : 0;
}

void enlarged_growth::begin_frame() {
    std::swap(last_, now_);
    now_.clear();
}

double enlarged_growth::reach(const sprite_info& sprite, double factor, double alpha) {
    std::size_t n = 0;
    for (const draw& d : now_)
        n += d.sprite == &sprite;
    now_.push_back({&sprite, factor, alpha});
    for (const draw& d : last_) {
        if (d.sprite != &sprite || n-- > 0) continue;
        const double growth = factor - d.factor, fading = d.alpha - alpha;
        if (!(growth > 0 && fading > 0)) break;
        // Clear after alpha / fading more frames, drawn at most this large.
        return factor + growth * (alpha / fading);
    }
    return std::numeric_limits<double>::infinity();
}

} // namespace sky
