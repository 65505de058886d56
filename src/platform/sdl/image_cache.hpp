#pragma once
// The game's SVG images, rasterised at the pixel scale they are drawn at, so
// they are always as sharp as the screen allows; again when the scale
// changes (a resized window, another display).
//
// Rasterising is pure CPU work on the cache's own worker threads, which may
// start before the renderer exists. Each picture is kept packed (pixel_runs),
// a small fraction of its size; only an image being drawn is a texture. The
// texture is made from the packed picture on the frame that first draws it
// (a copy's worth of work) and let go when the image has not been drawn for
// ten seconds, so the memory held follows what is on screen. A
// picture still being rasterised when it is first drawn is waited for, so
// no frame ever lacks one. After a change of scale the old texture is drawn
// until the new one is made.
//
// image_cache.cpp finds and queues the pictures (image_workers runs the
// threads), image_picture.cpp says what each picture is (blank, opaque or in
// row bands) and image_textures.cpp makes and lets go of the textures.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/runtime/sprite.hpp"
#include "platform/sdl/image_workers.hpp"
#include "platform/sdl/row_bands.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace sky {

struct image_texture {
    texture_ptr texture;
    double scale = 0; // the pixel scale asked for
    int height = 0;
    int frames = 1;
    int texture_width = 0; // all frames side by side
    bool opaque = false;   // no pixel lets anything through
    // Every pixel clear (a body that only collides): nothing to draw, and
    // no texture is made.
    bool blank = false;
    // Where a straight copy may skip rows or leave blending out; empty when
    // the whole picture is blended (or, opaque, copied plain).
    std::vector<row_band> bands;
    // On the software renderer, the same pixels copied without blending, for
    // the bands' opaque parts: switching one texture between blending and
    // not makes SDL remake, and allocate, its copier each time.
    texture_ptr unblended;
    bool made() const { return texture || blank; }
};

class image_cache {
  public:
    // The renderer may come later (use_renderer), but before the first get().
    image_cache(SDL_Renderer* renderer, std::filesystem::path images_dir);
    ~image_cache();
    image_cache(const image_cache&) = delete;
    image_cache& operator=(const image_cache&) = delete;

    void use_renderer(SDL_Renderer* renderer);
    // The image for `scale` pixels per play-area unit, or nullptr when its
    // file is missing or unreadable; the first such failure is kept in
    // error() and the image is not tried again. An image held at another
    // scale comes back as it is while the new one is rasterised. The
    // pointer holds until the next collect().
    image_texture* get(const sprite_info& sprite, double scale);
    // As get(), but a texture not made yet is left to a later get(): what
    // it says of the picture (its size, frames, bands) holds, its texture
    // is nullptr. A draw that a later opaque picture hides needs none.
    image_texture* describe(const sprite_info& sprite, double scale);
    // Starts rasterising all of them on the workers, the biggest first, and
    // returns at once. False, with the first failure in error(), when a file
    // is missing or unreadable; a drawing that cannot be rasterised shows in
    // error() once its turn comes.
    bool start(std::span<const sprite_info> sprites, double scale);
    // start(), then waits until every picture is done.
    bool preload(std::span<const sprite_info> sprites, double scale);
    // Once a frame: keeps the pictures rasterised since the last call,
    // makes the textures redone for a new scale (for about 5 ms), and lets
    // go of the textures not drawn lately.
    void collect();
    const std::string& error() const { return error_; }
    // Where images/<name>.svg are read from.
    const std::filesystem::path& dir() const { return dir_; }
    // Bytes of pixels held in textures, and held packed.
    std::size_t texture_bytes() const;
    std::size_t packed_bytes() const;

    // Frames an image stays a texture without being drawn: long enough that
    // a short game and its panel find the title still made.
    static constexpr std::uint64_t keep_frames = 300;

  private:
    struct picture {
        double scale = 0; // 0: none yet
        int width = 0, height = 0;
        bool opaque = false, blank = false;
        std::vector<row_band> bands;
        std::vector<std::uint32_t> packed; // ARGB8888 pixels, pixel_runs
    };
    struct entry {
        const sprite_info* sprite = nullptr;
        picture latest;
        image_texture shown;     // made from a picture at shown.scale
        std::uint64_t drawn = 0; // the frame it was last asked for
        bool remake = false;     // shown is older than latest
    };
    struct job {
        const sprite_info* sprite;
        double scale = 0;
        std::vector<char> svg;
        int width = 0, height = 0; // pixels asked of the rasteriser
        picture done;
        bool ok = false;
        std::size_t bytes() const { return static_cast<std::size_t>(width) * height * 4; }
    };
    bool prepare(const sprite_info& sprite, double scale, job& out);
    static void rasterise(job& j);
    void keep(job& j);
    void fail(const std::string& name, const std::string& why);
    bool make_texture(entry& e);
    image_texture* find(const sprite_info& sprite, double scale, bool make);
    // Makes the texture, or with `make` false only tells of the picture.
    bool ready(entry& e, bool make);
    // Puts what the latest picture is (size, frames, bands) in the shown
    // image, without a texture.
    static void tell(entry& e);
    void queue(job j);
    // Until the picture of `name` now queued or on a worker is done.
    void wait_for(std::string_view name);
    // Keeps the done pictures; with `wait`, first until none is outstanding.
    void take_done(bool wait);

    SDL_Renderer* renderer_;
    std::filesystem::path dir_;
    int max_width_ = 0, max_height_ = 0; // 0 when the renderer sets no limit
    bool software_ = false;              // SDL's own software renderer
    // Keyed by image name and found by the sprite's own name, without a copy.
    struct name_hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    template <class T>
    using by_name = std::unordered_map<std::string, T, name_hash, std::equal_to<>>;
    by_name<entry> images_;
    by_name<bool> failed_;
    // The scale each image is being rasterised at, on a worker.
    by_name<double> pending_;
    // Textures of images that failed since the last collect(), kept until
    // then with their bands.
    std::vector<image_texture> retired_;
    std::string error_;
    std::uint64_t frame_ = 0;
    std::vector<std::uint32_t> band_; // rows unpacked on their way to a texture

    // Last: its threads stop before anything above goes.
    image_workers<job> workers_;
};

} // namespace sky
