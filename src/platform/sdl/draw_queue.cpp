#include "platform/sdl/draw_queue.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/sdl/image_cache.hpp"
#include "platform/sdl/turned_copy.hpp"

namespace sky {

namespace {

// Enough for the backdrop, its tiles, the floor and a panel or two; covers
// beyond these are ignored, which only costs a draw that could be skipped.
constexpr std::size_t max_covers = 32;
// Besides those, the opaque columns of pictures drawn in bands (walls), in
// a list of their own so that they never take the place of a whole opaque
// picture.
constexpr std::size_t max_band_covers = 16;

bool empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    const int x1 = std::max(a.x, b.x), y1 = std::max(a.y, b.y);
    const int x2 = std::min(a.x + a.w, b.x + b.w), y2 = std::min(a.y + a.h, b.y + b.h);
    return {x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1)};
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The whole pixels a float rectangle may touch, a pixel wider each way for
// the renderers' rounding.
SDL_Rect outer_pixels(float left, float top, float right, float bottom) {
    const int x1 = static_cast<int>(std::floor(left)) - 1;
    const int y1 = static_cast<int>(std::floor(top)) - 1;
    const int x2 = static_cast<int>(std::ceil(right)) + 1;
    const int y2 = static_cast<int>(std::ceil(bottom)) + 1;
    return {x1, y1, x2 - x1, y2 - y1};
}

bool whole(float v) {
    return v == std::floor(v);
}

// A rectangle whose edges are whole pixels: every renderer fills exactly it.
bool on_pixels(const SDL_FRect& r) {
    return whole(r.x) && whole(r.y) && whole(r.w) && whole(r.h);
}

SDL_Rect to_rect(const SDL_FRect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
            static_cast<int>(r.h)};
}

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

// A straight copy whose pixels land one for one, at whole pixels.
bool exact(const texture_copy& c) {
    return c.angle == 0 && c.flip == SDL_FLIP_NONE && on_pixels(c.dst) &&
           c.dst.w == static_cast<float>(c.src.w) && c.dst.h == static_cast<float>(c.src.h);
}

// A straight copy, pixel for pixel, of a picture with bands: clear rows are
// left out and each band's opaque columns copied unblended, which gives the
// pixels one blended copy would (on a frame whose pixels are all opaque, as
// every frame is from its clear or backdrop), for much less work in software.
bool banded(const texture_copy& c) {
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
    void copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, bool rows) {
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
    // An opaque picture, wherever it lies on the surface.
    void opaque(const texture_copy& c, const SDL_Rect& clip) {
        const SDL_Rect dst = to_rect(c.dst);
        const SDL_Rect shown = intersect(dst, clip);
        copy(c.texture, {c.src.x + shown.x - dst.x, c.src.y + shown.y - dst.y, shown.w, shown.h},
             shown, true);
    }
    void in_bands(const texture_copy& c, const SDL_Rect& clip);
};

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

// Makes the texture of a copy queued before it was made, now that the copy
// shows; false when it cannot be made (the image's failure is in the cache).
// Found again by the image's name, and its bands taken anew: making the
// texture may replace what an earlier copy of the same image was given.
bool resolve(texture_copy& c, image_cache* images) {
    if (!c.image || !images) return false;
    image_texture* t = images->get(*c.image, c.image_scale);
    if (!t || !t->texture) return false;
    c.texture = t->texture.get();
    c.bands = t->bands;
    c.unblended = t->unblended.get();
    return true;
}

} // namespace

void set_renderer_clip(SDL_Renderer* renderer, const SDL_Rect* clip) {
    // Only a change reaches SDL: each one costs the software renderer an
    // allocation.
    const bool on = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    if (!clip && !on) return;
    if (clip && on) {
        SDL_Rect now{};
        SDL_RenderGetClipRect(renderer, &now);
        if (now.x == clip->x && now.y == clip->y && now.w == clip->w && now.h == clip->h) return;
    }
    SDL_RenderSetClipRect(renderer, clip);
}

std::span<const SDL_Rect> uncovered_parts::of(const SDL_Rect& r, std::span<const SDL_Rect> covers,
                                              std::span<const SDL_Rect> more) {
    count_ = 0;
    if (empty(r)) return {};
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
    return parts.of(r, covers).empty();
}

draw_queue::draw_queue(int min_band_cover) : min_band_cover_(min_band_cover) {
    // What a busy frame holds, so a steady game never allocates here.
    ops_.reserve(256);
    vertices_.reserve(1024);
    indices_.reserve(2048);
    covers_.reserve(max_covers);
    band_covers_.reserve(max_band_covers);
}

void draw_queue::begin_frame(int width, int height) {
    width_ = width;
    height_ = height;
    clip_ = {0, 0, width, height};
}

void draw_queue::set_clip(const SDL_Rect* clip) {
    const SDL_Rect all{0, 0, width_, height_};
    clip_ = clip ? intersect(*clip, all) : all;
}

void draw_queue::add(op o) {
    o.clip = clip_;
    ops_.push_back(o);
}

void draw_queue::clear() {
    op o;
    o.what = kind::clear;
    add(o);
    // SDL clears past any clip.
    ops_.back().clip = ops_.back().bounds = ops_.back().cover = {0, 0, width_, height_};
}

void draw_queue::copy(const texture_copy& c) {
    op o;
    o.what = kind::copy;
    o.copy = c;
    const SDL_FRect& d = c.dst;
    if (c.angle == 0) {
        o.bounds = outer_pixels(d.x, d.y, d.x + d.w, d.y + d.h);
        if (c.opaque && on_pixels(d)) o.cover = to_rect(d);
    } else {
        const SDL_Rect box = turned_box(to_rect(d), c.angle, c.centre);
        o.bounds = {box.x - 1, box.y - 1, box.w + 2, box.h + 2};
    }
    add(o);
}

void draw_queue::fill(const SDL_FRect& r, SDL_Color colour) {
    op o;
    o.what = kind::fill;
    o.rect = r;
    o.colour = colour;
    o.bounds = outer_pixels(r.x, r.y, r.x + r.w, r.y + r.h);
    if (colour.a == 255 && on_pixels(r)) o.cover = to_rect(r);
    add(o);
}

void draw_queue::geometry(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    if (vertices.empty()) return;
    op o;
    o.what = kind::geometry;
    o.first_vertex = static_cast<int>(vertices_.size());
    o.vertex_count = static_cast<int>(vertices.size());
    o.first_index = static_cast<int>(indices_.size());
    o.index_count = static_cast<int>(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    float x1 = vertices[0].position.x, x2 = x1, y1 = vertices[0].position.y, y2 = y1;
    for (const SDL_Vertex& v : vertices) {
        x1 = std::min(x1, v.position.x);
        x2 = std::max(x2, v.position.x);
        y1 = std::min(y1, v.position.y);
        y2 = std::max(y2, v.position.y);
    }
    o.bounds = outer_pixels(x1, y1, x2, y2);
    add(o);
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

void draw_queue::flush(SDL_Renderer* renderer, turned_copies* turned, image_cache* images) {
    mark_hidden();
    copied_ = 0;
    const SDL_Rect all{0, 0, width_, height_};
    // Asked of the renderer each time: a turned copy that reads its texture
    // back switches the render target, which may reset the clip.
    auto set_clip = [&](const SDL_Rect& c) {
        set_renderer_clip(renderer, contains(c, all) ? nullptr : &c);
    };
    for (op& o : ops_) {
        if (o.hidden) continue;
        if (o.what == kind::copy && !o.copy.texture && !resolve(o.copy, images)) continue;
        set_clip(o.clip);
        switch (o.what) {
        case kind::clear:
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            break;
        case kind::fill:
            SDL_SetRenderDrawColor(renderer, o.colour.r, o.colour.g, o.colour.b, o.colour.a);
            SDL_RenderFillRectF(renderer, &o.rect);
            break;
        case kind::geometry:
            SDL_RenderGeometry(renderer, nullptr, vertices_.data() + o.first_vertex, o.vertex_count,
                               indices_.data() + o.first_index, o.index_count);
            break;
        case kind::copy: {
            const texture_copy& c = o.copy;
            SDL_SetTextureColorMod(c.texture, c.mod.r, c.mod.g, c.mod.b);
            SDL_SetTextureAlphaMod(c.texture, c.mod.a);
            if (c.angle == 0 && c.flip == SDL_FLIP_NONE) {
                SDL_SetTextureBlendMode(c.texture,
                                        c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                shown_copies shown{
                    renderer,
                    width_,
                    std::span<const SDL_Rect>(covers_.data(), o.later_covers),
                    std::span<const SDL_Rect>(band_covers_.data(), o.later_band_covers),
                    parts_,
                    copied_};
                if (turned && c.opaque && exact(c)) {
                    shown.opaque(c, o.clip);
                } else if (turned && banded(c)) {
                    shown.in_bands(c, o.clip);
                } else {
                    SDL_RenderCopyF(renderer, c.texture, &c.src, &c.dst);
                    const SDL_Rect d = intersect(to_rect(c.dst), o.clip);
                    copied_ += static_cast<std::size_t>(d.w) * static_cast<std::size_t>(d.h);
                }
            } else if (!turned || !turned->draw(c)) {
                SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
                SDL_RenderCopyExF(renderer, c.texture, &c.src, &c.dst, c.angle, &c.centre, c.flip);
            }
            break;
        }
        }
    }
    set_renderer_clip(renderer, nullptr);
    ops_.clear();
    vertices_.clear();
    indices_.clear();
}

} // namespace sky
