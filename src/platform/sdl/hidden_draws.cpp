#include "platform/sdl/hidden_draws.hpp"

#include <algorithm>

namespace sky {

using namespace pixel_rects;

namespace {

// SDL's software renderer copies opaque rows with stores that bypass the
// cache when source and surface rows start on 16 bytes. Rows shorter than
// the surface's then end in part-filled cache lines, and such a copy (a
// scrolling tile, a wall's column) runs several times slower than a plain
// one. Copying the first column on its own moves the rest off that
// boundary, onto SDL's plain row copy; the pixels are the same. Rows start
// on 16 bytes only where both columns are a multiple of four pixels (the
// pictures' and the surfaces' pixels and rows are allocated aligned), so
// other copies go in one. The texture blends nothing.
void copy_opaque_rows(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src,
                      const SDL_Rect& dst) {
    if (src.w < 2 || src.x % 4 != 0 || dst.x % 4 != 0) {
        SDL_RenderCopy(renderer, texture, &src, &dst);
        return;
    }
    const SDL_Rect first{src.x, src.y, 1, src.h}, rest{src.x + 1, src.y, src.w - 1, src.h};
    const SDL_Rect first_dst{dst.x, dst.y, 1, dst.h};
    const SDL_Rect rest_dst{dst.x + 1, dst.y, dst.w - 1, dst.h};
    SDL_RenderCopy(renderer, texture, &first, &first_dst);
    SDL_RenderCopy(renderer, texture, &rest, &rest_dst);
}

} // namespace

void shown_copies::copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, bool rows) {
    for (const SDL_Rect& d : parts.of(dst, above, above_bands)) {
        const SDL_Rect s{src.x + d.x - dst.x, src.y + d.y - dst.y, d.w, d.h};
        // Whole rows of the surface stream out fastest as they are.
        if (rows && !(d.x == 0 && d.w == surface_width))
            copy_opaque_rows(renderer, texture, s, d);
        else
            SDL_RenderCopy(renderer, texture, &s, &d);
        copied += static_cast<std::size_t>(d.w) * static_cast<std::size_t>(d.h);
    }
}

void shown_copies::opaque(const texture_copy& c, const SDL_Rect& clip) {
    const SDL_Rect dst = to_rect(c.dst);
    const SDL_Rect shown = intersect(dst, clip);
    copy(c.texture, {c.src.x + shown.x - dst.x, c.src.y + shown.y - dst.y, shown.w, shown.h}, shown,
         true);
}

void shown_copies::in_bands(const texture_copy& c, const SDL_Rect& clip) {
    const SDL_Rect dst = to_rect(c.dst);
    // Only what shows: pieces wholly outside the clip cost SDL a call each.
    const SDL_Rect shown = intersect(dst, clip);
    if (empty(shown)) return;
    const int dx = dst.x - c.src.x, dy = dst.y - c.src.y;
    const int left = shown.x - dx, right = left + shown.w;
    if (c.unblended) SDL_SetTextureColorMod(c.unblended, c.mod.r, c.mod.g, c.mod.b);
    const int top = shown.y - dy, bottom = top + shown.h;
    auto piece = [&](int x1, int x2, int y1, int y2, bool blend) {
        if (x2 <= x1 || y2 <= y1) return;
        const SDL_Rect s{x1, y1, x2 - x1, y2 - y1}, d{x1 + dx, y1 + dy, s.w, s.h};
        if (blend) {
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            copy(c.texture, s, d, false);
        } else if (c.unblended) {
            copy(c.unblended, s, d, true);
        } else {
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
            copy(c.texture, s, d, true);
        }
    };
    for (const row_band& b : c.bands) {
        const int y1 = std::max(b.top, top), y2 = std::min(b.bottom, bottom);
        if (y2 <= y1 || b.clear) continue;
        const int x1 = std::clamp(b.left, left, right), x2 = std::clamp(b.right, left, right);
        if (x2 <= x1) {
            piece(left, right, y1, y2, true);
            continue;
        }
        piece(left, x1, y1, y2, true);
        piece(x1, x2, y1, y2, false);
        piece(x2, right, y1, y2, true);
    }
}

// From the last draw back: a draw is hidden when what it may touch lies
// wholly under opaque draws that come after it.
void draw_queue::mark_hidden() {
    covers_.clear();
    band_covers_.clear();
    hidden_ = 0;
    for (auto it = ops_.rbegin(); it != ops_.rend(); ++it) {
        op& o = *it;
        const SDL_Rect seen = intersect(o.bounds, o.clip);
        o.hidden = parts_.of(seen, covers_, band_covers_).empty();
        if (o.hidden) {
            ++hidden_;
            continue;
        }
        o.later_covers = covers_.size();
        o.later_band_covers = band_covers_.size();
        const SDL_Rect cover = intersect(o.cover, o.clip);
        if (!empty(cover) && covers_.size() < max_covers) covers_.push_back(cover);
        // A copy whose texture is made only now may be given other bands
        // then: only those known already count.
        if (o.what != kind::copy || !o.copy.texture || !banded(o.copy)) continue;
        band_covers(o.copy, [&](const SDL_Rect& r) {
            const SDL_Rect column = intersect(r, o.clip);
            if (column.w * column.h >= min_band_cover_ && band_covers_.size() < max_band_covers)
                band_covers_.push_back(column);
        });
    }
}

} // namespace sky
