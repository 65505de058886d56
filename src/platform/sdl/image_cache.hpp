#pragma once
// The game's SVG images as textures, rasterised at the pixel scale they are
// drawn at. An image is rasterised the first time it is drawn at a scale and
// again when the scale changes (a resized window, another display), so it is
// always as sharp as the screen allows.
#include <filesystem>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/sprite.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace sky {

struct image_texture {
    texture_ptr texture;
    double scale = 0; // the pixel scale asked for
    int height = 0;
    int frames = 1;
    int texture_width = 0; // all frames side by side
    bool opaque = false;   // no pixel lets anything through
};

class image_cache {
  public:
    image_cache(SDL_Renderer* renderer, std::filesystem::path images_dir);

    // The image rasterised for `scale` pixels per play-area unit, or nullptr
    // when its file is missing or unreadable; the first such failure is kept
    // in error() and the image is not tried again.
    image_texture* get(const sprite_info& sprite, double scale);
    // Rasterises all of them now, on every core: a full-screen backdrop
    // takes a good part of a second at high density. False, with the first
    // failure in error(), when a file is missing or unreadable.
    bool preload(std::span<const sprite_info> sprites, double scale);
    const std::string& error() const { return error_; }

  private:
    struct job {
        const sprite_info* sprite;
        std::vector<char> svg;
        int width = 0, height = 0; // pixels asked of the rasteriser
        surface_ptr surface;
        bool opaque = false;
    };
    bool prepare(const sprite_info& sprite, double scale, job& out);
    static void rasterise(job& j);
    image_texture* finish(job& j, double scale);

    SDL_Renderer* renderer_;
    std::filesystem::path dir_;
    int max_width_ = 0, max_height_ = 0; // 0 when the renderer sets no limit
    std::unordered_map<std::string, image_texture> images_;
    std::unordered_map<std::string, bool> failed_;
    std::string error_;
};

} // namespace sky
