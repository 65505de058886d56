#pragma once
// The game's SVG images as textures, rasterised at the pixel scale they are
// drawn at. An image is rasterised the first time it is drawn at a scale and
// again when the scale changes (a resized window, another display), so it is
// always as sharp as the screen allows.
//
// Rasterising is pure CPU work on the cache's own worker threads; only the
// textures are made on the renderer's thread (in preload() and collect()),
// each as soon as its picture is done, which is then freed. After a change
// of scale the old texture is drawn until the new one is made, so no frame
// waits for the rasteriser.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <span>
#include <string>
#include <thread>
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
    ~image_cache();
    image_cache(const image_cache&) = delete;
    image_cache& operator=(const image_cache&) = delete;

    // The image for `scale` pixels per play-area unit, or nullptr when its
    // file is missing or unreadable; the first such failure is kept in
    // error() and the image is not tried again. An image held at another
    // scale comes back as it is while the new one is rasterised; one never
    // made yet is rasterised now.
    image_texture* get(const sprite_info& sprite, double scale);
    // Rasterises all of them now, on every core, making each texture as its
    // picture is done. False, with the first failure in error(), when a file
    // is missing or unreadable.
    bool preload(std::span<const sprite_info> sprites, double scale);
    // Makes the textures of the pictures rasterised since the last call.
    void collect();
    const std::string& error() const { return error_; }

  private:
    struct job {
        const sprite_info* sprite;
        double scale = 0;
        std::vector<char> svg;
        int width = 0, height = 0; // pixels asked of the rasteriser
        surface_ptr surface;
        bool opaque = false;
    };
    bool prepare(const sprite_info& sprite, double scale, job& out);
    static void rasterise(job& j);
    image_texture* finish(job& j);
    void queue(job j);
    void work();
    // Takes the done pictures; with `wait`, first waits until none is
    // outstanding or one is done.
    std::vector<job> take_done(bool wait);

    SDL_Renderer* renderer_;
    std::filesystem::path dir_;
    int max_width_ = 0, max_height_ = 0; // 0 when the renderer sets no limit
    std::unordered_map<std::string, image_texture> images_;
    std::unordered_map<std::string, bool> failed_;
    // The scale each image is being rasterised at, on a worker.
    std::unordered_map<std::string, double> pending_;
    std::string error_;

    std::mutex mutex_;
    std::condition_variable work_ready_, job_done_;
    std::deque<job> todo_;
    std::vector<job> done_;
    std::size_t outstanding_ = 0; // queued or being rasterised, not yet done
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace sky
