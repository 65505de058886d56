/*
 * Holds a frame's draws as records and replays them at the flush, leaving out what later opaque
 * draws hide. begin_frame sets the surface size and set_clip the area stamped on the draws that
 * follow; clear, copy, fill and geometry each append a record with the pixels it may touch and,
 * where it surely makes them opaque, the pixels it covers. flush has mark_hidden go through the
 * finished queue, finds textures for the copies that still need one, draws in order and empties
 * the queue.
 */
#include "platform/sdl/draw_queue.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/sdl/hidden_draws.hpp"
#include "platform/sdl/image_cache.hpp"
#include "platform/sdl/turned_copy.hpp"

namespace sky {

using namespace pixel_rects;

namespace {

// Makes the texture of a copy queued before it was made, now that the copy
// shows; false when it cannot be made (the image's failure is in the cache).
// Found again by the image's name, and its bands taken anew: making the
// texture may replace what an earlier copy of the same image was given.
bool resolve(texture_copy& c, image_cache* images) {
    // With no image name or no cache there is nothing to look up, and flush leaves the copy out.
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
    // A null clip while clipping is on still goes through to SDL, which turns it off.
    if (!clip && !on) return;
    if (clip && on) {
        SDL_Rect now{};
        SDL_RenderGetClipRect(renderer, &now);
        if (now.x == clip->x && now.y == clip->y && now.w == clip->w && now.h == clip->h) return;
    }
    SDL_RenderSetClipRect(renderer, clip);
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

// The clip is stored with the draw, so a later set_clip leaves the draws already queued as they
// were.
void draw_queue::add(op o) {
    o.clip = clip_;
    ops_.push_back(o);
}

void draw_queue::clear() {
    op o;
    o.what = kind::clear;
    // add() stamps the current clip over the record's own, so the whole surface can only be put in
    // afterwards, on the queued record.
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
        // A fractional edge gives no cover, since a pixel partly under it is not surely opaque;
        // the bounds still take that pixel in.
        if (c.opaque && on_pixels(d)) o.cover = to_rect(d);
    } else {
        const SDL_Rect box = turned_box(to_rect(d), c.angle, c.centre);
        // One pixel more on each side, for rounding at the edges: a box at x 10, 20 wide, becomes
        // x 9, 22 wide. The cover stays empty, so a turned copy hides nothing.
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
    // The bounds below start from the first vertex, so there must be one.
    if (vertices.empty()) return;
    op o;
    o.what = kind::geometry;
    // Offsets, not pointers: the shared vectors may move as they grow. The indices are stored
    // unchanged, counted from this draw's own first vertex, and flush passes SDL that vertex as
    // the base.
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

void draw_queue::flush(SDL_Renderer* renderer, turned_copies* turned, image_cache* images) {
    // Must wait for the whole queue, as what hides a draw comes after it, and must precede the
    // loop, which reads the hidden marks and the cover counts.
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
        // Hidden copies have been skipped by now, so a texture is made only for one that shows.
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
            // The tint and alpha stay on the texture, which other copies may share, so each copy
            // sets its own.
            SDL_SetTextureColorMod(c.texture, c.mod.r, c.mod.g, c.mod.b);
            SDL_SetTextureAlphaMod(c.texture, c.mod.a);
            if (c.angle == 0 && c.flip == SDL_FLIP_NONE) {
                SDL_SetTextureBlendMode(c.texture,
                                        c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                // The covers from later draws stand first in each list, so a prefix of the stored
                // length holds just those above this copy. With 5 covers and later_covers 2, only
                // the first two cut it.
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
                    // Counts only what falls inside the clip: a 100 by 50 copy with 40 columns
                    // inside adds 2000.
                    const SDL_Rect d = intersect(to_rect(c.dst), o.clip);
                    copied_ += static_cast<std::size_t>(d.w) * static_cast<std::size_t>(d.h);
                }
            } else if (!turned || !turned->draw(c)) {
                // Reached when there are no turned copies to ask or they declined this one; turned
                // and flipped copies alike then go through SDL.
                SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
                SDL_RenderCopyExF(renderer, c.texture, &c.src, &c.dst, c.angle, &c.centre, c.flip);
            }
            break;
        }
        }
    }
    // The clip must not outlast the flush, or it would cut whatever is drawn on the renderer next.
    set_renderer_clip(renderer, nullptr);
    ops_.clear();
    vertices_.clear();
    indices_.clear();
}

} // namespace sky
