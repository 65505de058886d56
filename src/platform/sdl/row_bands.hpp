#pragma once
// A picture's rows grouped by what a straight copy of them has to do. Rows
// where every pixel is clear need no copy at all; where a run of columns is
// opaque in every row of a band, those columns can be copied without
// blending; the rest is blended. On the software renderer a blended pixel
// costs several times a copied one, and a wall is mostly an opaque column
// with a clear gap in it.
#include <cstdint>
#include <span>
#include <vector>

namespace sky {

struct row_band {
    int top = 0, bottom = 0; // rows [top, bottom)
    int left = 0, right = 0; // columns opaque in every row; none when equal
    bool clear = false;      // every pixel of these rows is clear
};

// Below this many pixels skipped or copied unblended, the extra copies a
// picture's bands need cost about what they save.
inline constexpr int min_banded_pixels = 16384;

// The bands of a `width` × `height` picture of ARGB8888 pixels, top to
// bottom and covering every row; empty when they would not save enough: a
// quarter of the picture and `min_saved` pixels at least (so none for a
// picture fully opaque, copied plain anyway, or blended in every row).
std::vector<row_band> find_row_bands(std::span<const std::uint32_t> pixels, int width, int height,
                                     int min_saved = min_banded_pixels);

} // namespace sky
