#pragma once
// The draw queue's culling: which queued draws later opaque ones hide, and
// on the software renderer the parts of a copy they leave showing. Only the
// queue's own files include this.
#include <cstddef>
#include <span>

#include <SDL.h>

#include "platform/sdl/draw_queue.hpp"
#include "platform/sdl/pixel_rects.hpp"

namespace sky {

// Enough for the backdrop, its tiles, the floor and a panel or two; covers
// beyond these are ignored, which only costs a draw that could be skipped.
inline constexpr std::size_t max_covers = 32;
// Besides those, the opaque columns of pictures drawn in bands (walls), in
// a list of their own so that they never take the place of a whole opaque
// picture.
inline constexpr std::size_t max_band_covers = 16;

// A straight copy whose pixels land one for one, at whole pixels.
inline bool exact(const texture_copy& c) {
    return c.angle == 0 && c.flip == SDL_FLIP_NONE && pixel_rects::on_pixels(c.dst) &&
           c.dst.w == static_cast<float>(c.src.w) && c.dst.h == static_cast<float>(c.src.h);
}

// A straight copy, pixel for pixel, of a picture with bands: clear rows are
// left out and each band's opaque columns copied unblended, which gives the
// pixels one blended copy would (on a frame whose pixels are all opaque, as
// every frame is from its clear or backdrop), for much less work in software.
inline bool banded(const texture_copy& c) {
    return !c.bands.empty() && c.mod.a == 255 && exact(c);
}

// Where a banded copy's opaque columns land: what it surely hides.
template <class F> void band_covers(const texture_copy& c, F&& cover) {
    const int dx = static_cast<int>(c.dst.x) - c.src.x, dy = static_cast<int>(c.dst.y) - c.src.y;
    for (const row_band& b : c.bands) {
        const int x1 = std::max(b.left, c.src.x), x2 = std::min(b.right, c.src.x + c.src.w);
        const int y1 = std::max(b.top, c.src.y), y2 = std::min(b.bottom, c.src.y + c.src.h);
        if (!b.clear && x2 > x1 && y2 > y1) cover(SDL_Rect{x1 + dx, y1 + dy, x2 - x1, y2 - y1});
    }
}

// The software renderer's straight copies, in the pieces that later opaque
// draws leave showing: a scrolling tile is not copied under the floor or a
// wall's opaque column, nor a wall under the floor.
struct shown_copies {
    SDL_Renderer* renderer;
    int surface_width;
    // What later draws surely hide: whole opaque pictures, opaque columns.
    std::span<const SDL_Rect> above, above_bands;
    uncovered_parts& parts;
    std::size_t& copied;

    // `src` of `texture` at `dst`, of the same size; `rows` for one that
    // blends nothing (copied as copy_opaque_rows does, where it pays).
    void copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, bool rows);
    // An opaque picture, wherever it lies on the surface.
    void opaque(const texture_copy& c, const SDL_Rect& clip);
    void in_bands(const texture_copy& c, const SDL_Rect& clip);
};

} // namespace sky
