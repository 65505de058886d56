#pragma once
// Images drawn well above their ordinary raster's size, rasterised again
// from their drawings at the scale enlarged_scale() gives, as textures of
// their own. A picture a draw needs now is made at once (so every frame,
// headless ones too, shows the same); meanwhile the next step of a growing
// image is made on a thread of its own, so it is usually ready when the
// image reaches it, unless the image will be gone first. A step the image
// has grown out of goes at once, any other texture once not drawn for a
// second.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/sprite.hpp"
#include "platform/sdl/image_workers.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/window/enlarged_scale.hpp"

namespace sky {

struct enlarged_texture {
    texture_ptr texture;
    double scale = 0;          // pixels per unit
    int width = 0, height = 0; // all frames side by side
    int frames = 1;
    std::uint64_t drawn = 0;
};

class enlarged_images {
  public:
    enlarged_images(SDL_Renderer* renderer, std::filesystem::path images_dir);
    ~enlarged_images();
    enlarged_images(const enlarged_images&) = delete;
    enlarged_images& operator=(const enlarged_images&) = delete;

    // `sprite` drawn `factor` times its size at opacity `alpha`, rasterised
    // at its step above `pixel_scale` (no raster above `max_pixels`); or
    // nullptr when the ordinary raster serves or this cannot be made. The
    // step a growing image needs next is made ahead. The texture lives
    // until the next begin_frame().
    const enlarged_texture* get(const sprite_info& sprite, double pixel_scale, double factor,
                                double alpha, double max_pixels);
    // Once a frame, before its draws: lets go of the textures not drawn lately.
    void begin_frame();
    // Textures held, and their pixels.
    std::size_t textures() const;
    std::size_t texture_pixels() const;
    // Rasters asked for so far, made at once or ahead.
    std::size_t rasters_asked() const { return asked_; }

    // Frames a texture stays without being drawn.
    static constexpr std::uint64_t keep_frames = 30;

  private:
    using key = std::pair<std::string, double>;
    struct job {
        key what;
        int width = 0, height = 0;
        std::vector<char> svg;
        surface_ptr done;
        std::uint64_t asked = 0; // the frame that asked for it ahead
        std::size_t bytes() const { return static_cast<std::size_t>(width) * height * 4; }
    };
    static void rasterise(job& j);
    job make_job(const sprite_info& sprite, double scale);
    bool make_texture(const sprite_info& sprite, job& j);
    const enlarged_texture* get(const sprite_info& sprite, double scale);
    // Queues `scale` of `sprite` to be made ahead, unless it is made, failed
    // or on its way.
    void ahead(const sprite_info& sprite, double scale);

    SDL_Renderer* renderer_;
    std::filesystem::path dir_;
    int max_width_ = 0, max_height_ = 0;
    std::map<key, enlarged_texture> made_;
    std::map<key, bool> failed_;
    std::uint64_t frame_ = 0;
    std::size_t asked_ = 0;
    enlarged_growth growth_;
    // One thread, made ahead in order; its done pictures wait for a texture.
    // Last: its thread stops before anything above goes.
    image_workers<job> ahead_;
};

} // namespace sky
