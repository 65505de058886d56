#pragma once
// Small sums on pixel rectangles, shared by the draw queue's parts.
#include <algorithm>
#include <cmath>

#include <SDL.h>

namespace sky::pixel_rects {

inline bool empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

inline SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    const int x1 = std::max(a.x, b.x), y1 = std::max(a.y, b.y);
    const int x2 = std::min(a.x + a.w, b.x + b.w), y2 = std::min(a.y + a.h, b.y + b.h);
    return {x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1)};
}

inline bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The whole pixels a float rectangle may touch, a pixel wider each way for
// the renderers' rounding.
inline SDL_Rect outer_pixels(float left, float top, float right, float bottom) {
    const int x1 = static_cast<int>(std::floor(left)) - 1;
    const int y1 = static_cast<int>(std::floor(top)) - 1;
    const int x2 = static_cast<int>(std::ceil(right)) + 1;
    const int y2 = static_cast<int>(std::ceil(bottom)) + 1;
    return {x1, y1, x2 - x1, y2 - y1};
}

inline bool whole(float v) {
    return v == std::floor(v);
}

// A rectangle whose edges are whole pixels: every renderer fills exactly it.
inline bool on_pixels(const SDL_FRect& r) {
    return whole(r.x) && whole(r.y) && whole(r.w) && whole(r.h);
}

inline SDL_Rect to_rect(const SDL_FRect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
            static_cast<int>(r.h)};
}

} // namespace sky::pixel_rects
