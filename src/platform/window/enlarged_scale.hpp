#pragma once
// An image drawn many times its size (a padlock bursting to ten times its
// own) is blurred if its ordinary raster is stretched that far. Such an
// image is rasterised again from its drawing near the size it is shown.
// Sizes go by half-octave steps, rounded up, so that one raster serves a
// growing image for several frames and the copy only ever shrinks a little;
// none has more pixels than the screen, which it could not show anyway.
// Images drawn a little larger than their raster (up to 2.5 times) keep it.
#include <limits>
#include <vector>

#include "platform/runtime/sprite.hpp"

namespace sky {

// Drawn more than this many times its size, an image is rasterised anew.
inline constexpr double enlarge_above = 2.5;

// The pixel scale to rasterise `sprite` at when it is drawn `factor` times
// its size on a screen of `pixel_scale` pixels per unit with `max_pixels`
// pixels in all; 0 when its ordinary raster serves.
double enlarged_scale(const sprite_info& sprite, double pixel_scale, double factor,
                      double max_pixels);

// The step after `scale`'s (what a still growing image needs next), within
// the same bound; 0 when there is none, or when the image will not grow past
// `reach` times its size into it.
double next_enlarged_scale(const sprite_info& sprite, double pixel_scale, double scale,
                           double max_pixels,
                           double reach = std::numeric_limits<double>::infinity());

// How large the images drawn enlarged will grow, as far as their last
// frame's draws tell: one that grows and fades at a steady pace (a burst)
// is gone once it is clear, and grows no further than it reaches by then.
// The n-th draw of an image in a frame is taken for the same thing as its
// n-th draw in the frame before: things are drawn in the same order.
class enlarged_growth {
  public:
    // Once a frame, before its draws.
    void begin_frame();
    // The largest factor the image drawn now at `factor` and opacity
    // `alpha` is expected to reach; infinity when its draws do not tell.
    double reach(const sprite_info& sprite, double factor, double alpha);

  private:
    struct draw {
        const sprite_info* sprite;
        double factor, alpha;
    };
    std::vector<draw> last_, now_;
};

} // namespace sky
