#pragma once
// A frame's draws, kept until the frame is shown or one of its pixels is
// read, so that what a later opaque picture hides entirely is never drawn:
// the clear under a full-screen backdrop, a backdrop under the tiles that
// scroll over it. Each full-screen copy skipped is a pass over every pixel
// saved, which on the software renderer is most of a frame.
//
// The queue owns no texture: every texture it names must live until the
// next flush().
//
// draw_queue.cpp keeps and draws the queue; hidden_draws.cpp finds what
// later draws hide, with uncovered_parts.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <SDL.h>

#include "platform/sdl/row_bands.hpp"
#include "platform/sdl/uncovered_parts.hpp"

namespace sky {

class image_cache;
class turned_copies;
struct sprite_info;

// SDL_RenderSetClipRect, when the clip changes.
void set_renderer_clip(SDL_Renderer* renderer, const SDL_Rect* clip);

// A copy of part of a texture, placed as SDL_RenderCopyExF places it.
struct texture_copy {
    SDL_Texture* texture = nullptr;
    // What the texture shows (an image and its scale, or a text's serial
    // number), which tells apart two pictures that reuse one texture's
    // address; only turned copies in software look at it.
    const void* owner = nullptr;
    double version = 0;
    SDL_Rect src{};
    SDL_FRect dst{};
    double angle = 0; // clockwise on screen, degrees; 0 for a straight copy
    SDL_FPoint centre{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color mod{255, 255, 255, 255};
    // Every pixel of the source is opaque and drawn as it is, without
    // blending: a straight copy then hides what lies under it.
    bool opaque = false;
    // The texture's rows by what a copy of them must do (row_bands), in
    // its own pixels; empty to blend it all. Must live until the flush.
    std::span<const row_band> bands;
    // The same pixels in a texture that never blends, for those parts; the
    // copy switches `texture` between blending and not without one.
    SDL_Texture* unblended = nullptr;
    // The image whose texture this is, when the texture is made only once
    // the copy is known to show (then `texture` is nullptr until the flush).
    const sprite_info* image = nullptr;
    double image_scale = 0;
};

// Opaque columns of pictures drawn in bands (walls) smaller than this many
// pixels are not worth the pieces they would cut from what lies under them.
inline constexpr int min_band_cover_pixels = 4096;

class draw_queue {
  public:
    explicit draw_queue(int min_band_cover = min_band_cover_pixels);

    // The size of the surface drawn on, in pixels.
    void begin_frame(int width, int height);
    // The pixels later draws may touch; nullptr for the whole surface.
    void set_clip(const SDL_Rect* clip);
    // The whole surface black, whatever the clip.
    void clear();
    void copy(const texture_copy& c);
    void fill(const SDL_FRect& r, SDL_Color colour);
    void geometry(std::span<const SDL_Vertex> vertices, std::span<const int> indices);

    // Draws, in order, what is not hidden, and empties the queue. On the
    // software renderer `turned` draws the turned copies (else SDL does).
    // Copies of images whose textures are not made yet get them from
    // `images`; without it they are left out.
    void flush(SDL_Renderer* renderer, turned_copies* turned, image_cache* images = nullptr);

    std::size_t size() const { return ops_.size(); }
    // Draws left out by the last flush because later ones hid them.
    std::size_t hidden() const { return hidden_; }
    // Pixels the last flush's straight copies drew: on the software
    // renderer, the parts that later opaque draws leave showing.
    std::size_t copied_pixels() const { return copied_; }

  private:
    enum class kind : std::uint8_t { clear, copy, fill, geometry };
    struct op {
        kind what = kind::clear;
        bool hidden = false;
        SDL_Rect clip{};   // already within the surface
        SDL_Rect bounds{}; // every pixel it may touch
        SDL_Rect cover{};  // pixels it surely makes opaque; empty if none
        // How many of the covers come from draws after it.
        std::size_t later_covers = 0, later_band_covers = 0;
        texture_copy copy;
        SDL_FRect rect{};
        SDL_Color colour{};
        int first_vertex = 0, vertex_count = 0, first_index = 0, index_count = 0;
    };
    void add(op o);
    void mark_hidden();

    int min_band_cover_;
    int width_ = 0, height_ = 0;
    SDL_Rect clip_{};
    std::vector<op> ops_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Rect> covers_, band_covers_;
    uncovered_parts parts_;
    std::size_t hidden_ = 0;
    std::size_t copied_ = 0;
};

} // namespace sky
