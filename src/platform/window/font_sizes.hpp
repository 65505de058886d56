#pragma once
// The sizes of the game's named fonts, one family for all of them.
#include "platform/runtime/canvas.hpp"

namespace sky {

// The size of each named font in play-area units (the font's point size at
// one pixel per unit).
double font_size(font_id f);

// The whole pixel size a font is rendered at, `scale` pixels per unit.
int font_pixels(font_id f, double scale);

} // namespace sky
