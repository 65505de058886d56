#pragma once
// Turned and mirrored pictures on SDL's software renderer, drawn by our own
// sampler. SDL's own way makes and frees three surfaces for every turned copy
// and stretches, turns and blends in three passes; here a picture's pixels are
// read once, each turned copy is sampled straight into one reused streaming
// texture and blended from there. Sampling matches SDL's: bilinear on the
// colours as they are, and exact pixels for quarter turns.
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/sdl/draw_queue.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace sky {

// The pixels a rectangle `dst` covers once turned `angle` degrees clockwise
// about `centre` (from its top-left), as SDL turns it.
SDL_Rect turned_box(const SDL_Rect& dst, double angle, SDL_FPoint centre);

// ARGB pixels, rows `pitch` pixels apart.
struct pixel_view {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
};

// The smallest rectangle holding every pixel of `v` that is not wholly
// clear; empty (0 x 0) when there is none.
SDL_Rect content_bounds(const pixel_view& v);
struct pixel_target {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
};

// Turns `from` (the picture at the size it is drawn at) `angle` degrees
// clockwise about `centre` and mirrors it by `flip`, as SDL_RenderCopyEx
// would, into `out`, which holds turned_box() of it. Pixels outside the
// turned picture become transparent. Given the picture's content_bounds(),
// the points that smooth only wholly clear pixels are not sampled but made
// clear too: the same in every blend, for less work where a picture has
// clear margins.
void sample_turned(const pixel_view& from, double angle, SDL_FPoint centre, SDL_RendererFlip flip,
                   pixel_target out, const SDL_Rect* content = nullptr);

class turned_copies {
  public:
    explicit turned_copies(SDL_Renderer* renderer);

    // Draws a turned or mirrored copy; false when it cannot (its pixels
    // cannot be read), and SDL should.
    bool draw(const texture_copy& c);
    // Lets go of the pixels of pictures not turned for a few seconds.
    void end_frame();

  private:
    struct source {
        std::vector<std::uint32_t> pixels;
        // The content_bounds() of each part of it turned so far.
        std::vector<std::pair<SDL_Rect, SDL_Rect>> contents;
        int width = 0, height = 0;
        const void* owner = nullptr;
        double version = 0;
        std::int64_t last_used = 0;
    };
    // A part of a picture stretched to w x h, kept while it is drawn so.
    struct stretch {
        std::vector<std::uint32_t> pixels;
        SDL_Rect content{};
        std::int64_t last_used = 0;
    };
    using stretch_key = std::tuple<SDL_Texture*, const void*, double, int, int, int, int, int, int>;
    source* pixels_of(const texture_copy& c);
    const stretch* stretched(const texture_copy& c, const source& s, int w, int h);
    static const SDL_Rect& content_of(source& s, const SDL_Rect& part);
    SDL_Texture* scratch(int kind, int width, int height);
    // Strips of rows of a sampled box, each trimmed to the pixels in it
    // that are not clear, top to bottom.
    std::span<const SDL_Rect> shown_strips(const pixel_target& px, int width, int height);

    SDL_Renderer* renderer_;
    std::unordered_map<SDL_Texture*, source> sources_;
    std::map<stretch_key, stretch> stretches_;
    // One per kind of tint (colour or not, see-through or not): SDL's
    // software renderer remakes a texture's blitter, and allocates, each time
    // its tint changes kind.
    struct scratch_texture {
        texture_ptr texture;
        int width = 0, height = 0;
    };
    std::array<scratch_texture, 4> scratch_;
    std::vector<SDL_Rect> strips_;
    std::int64_t frame_ = 0;
};

} // namespace sky
