#pragma once
// An image drawn many times its size (a padlock bursting to ten times its
// own) is blurred if its ordinary raster is stretched that far. Such an
// image is rasterised again from its drawing near the size it is shown.
// Sizes go by half-octave steps, rounded up, so that one raster serves a
// growing image for several frames and the copy only ever shrinks a little;
// none has more pixels than the screen, which it could not show anyway.
// Images drawn a little larger than their raster (up to 2.5 times) keep it.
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
// the same bound; 0 when there is none.
double next_enlarged_scale(const sprite_info& sprite, double pixel_scale, double scale,
                           double max_pixels);

} // namespace sky
