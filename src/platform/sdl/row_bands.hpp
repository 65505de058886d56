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

// The bands of a `width` × `height` picture of ARGB8888 pixels, top to
// bottom and covering every row; empty when they would not save a pass
// (every row blended, or the picture is fully opaque and copied plain).
std::vector<row_band> find_row_bands(std::span<const std::uint32_t> pixels, int width, int height);

} // namespace sky
