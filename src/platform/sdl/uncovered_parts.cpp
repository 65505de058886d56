/*
 * Subtracts a list of cover rectangles from one rectangle and returns what is left as pieces that
 * do not overlap. The pieces live in the object: each cover in turn cuts the current ones into a
 * second array, which then replaces them. When a cut needs more room than there is, the whole
 * rectangle becomes the answer.
 */
#include "platform/sdl/uncovered_parts.hpp"

#include "platform/sdl/pixel_rects.hpp"

namespace sky {

using namespace pixel_rects;

std::span<const SDL_Rect> uncovered_parts::of(const SDL_Rect& r, std::span<const SDL_Rect> covers,
                                              std::span<const SDL_Rect> more) {
    count_ = 0;
    if (empty(r)) return {};
    // One cover holding all of `r` settles it before any cutting, so small covers earlier in the
    // lists cannot use up the room first.
    for (const std::span<const SDL_Rect> list : {covers, more})
        for (const SDL_Rect& c : list)
            if (contains(c, r)) return {};
    // What is left of `r` after each cover takes its part; each cut leaves
    // up to four pieces, rows above and below across the whole width.
    std::array<SDL_Rect, cap> next{};
    pieces_[0] = r;
    count_ = 1;
    for (std::size_t k = 0; k < covers.size() + more.size() && count_ > 0; ++k) {
        const SDL_Rect& c = k < covers.size() ? covers[k] : more[k - covers.size()];
        std::size_t n = 0;
        for (std::size_t i = 0; i < count_; ++i) {
            const SDL_Rect& p = pieces_[i];
            const SDL_Rect in = intersect(p, c);
            if (empty(in)) {
                if (n == cap) return fail(r);
                next[n++] = p;
                continue;
            }
            // Cutting {2,3,4,5} out of {0,0,10,10} leaves {0,0,10,3}, {0,8,10,2}, {0,3,2,5} and
            // {6,3,4,5}. A side the cover reaches gives an empty piece, dropped below.
            const std::array<SDL_Rect, 4> rest{
                SDL_Rect{p.x, p.y, p.w, in.y - p.y},                           // above
                SDL_Rect{p.x, in.y + in.h, p.w, p.y + p.h - (in.y + in.h)},    // below
                SDL_Rect{p.x, in.y, in.x - p.x, in.h},                         // left
                SDL_Rect{in.x + in.w, in.y, p.x + p.w - (in.x + in.w), in.h}}; // right
            for (const SDL_Rect& s : rest) {
                if (empty(s)) continue;
                if (n == cap) return fail(r);
                next[n++] = s;
            }
        }
        count_ = n;
        std::copy_n(next.begin(), n, pieces_.begin());
    }
    whole_ = false;
    return {pieces_.data(), count_};
}

std::span<const SDL_Rect> uncovered_parts::fail(const SDL_Rect& r) {
    pieces_[0] = r;
    count_ = 1;
    whole_ = true;
    return {pieces_.data(), 1};
}

bool covered(const SDL_Rect& r, std::span<const SDL_Rect> covers) {
    uncovered_parts parts;
    // Giving up returns `r` itself, so it reads as not covered; an empty `r` counts as covered.
    return parts.of(r, covers).empty();
}

} // namespace sky
