#pragma once
// Where a recorded draw call lands in play-area units, so layout can be
// checked on the draw calls themselves: an image's frame turned about its
// origin, and a text's line box or the ink of its letters, measured with the
// game's own font at its own sizes.
#include <string_view>

#include "platform/runtime/frame_log.hpp"

namespace sky::test {

struct area {
    double left = 0, top = 0, right = 0, bottom = 0;
    double cx() const { return (left + right) / 2; }
    double cy() const { return (top + bottom) / 2; }
};

// True when the two share more than a touching edge.
bool overlap(const area& a, const area& b);
area joined(const area& a, const area& b);

// The box around an image draw's frame, scaled and turned about its origin.
area image_area(const image_op& d);

// A text draw's box as the renderer places it: line height times lines,
// widest line, moved by the alignment.
area text_area(const kept_text& d);
// Only the letters: from the highest glyph top to the lowest glyph bottom of
// the first line, across the same width.
area ink_area(const kept_text& d);

} // namespace sky::test
