#pragma once
// The desktop platform: a window (or, for headless screenshots, an offscreen
// surface with no window at all), the renderer and canvas behind it, the
// mouse, fingers, keys and game controllers, and the sound device.
//
// One platform at a time: it starts and stops SDL itself.
//
//   std::string error;
//   auto p = sdl_platform::open(options, error);   // nullptr: print error, exit 1
//   host.set_canvas_backend(p->canvas());      // host: a world_host
//   if (!p->load_images(world.sprites(), error)) ... // a missing image: exit 1
//   while (p->pump_events(world)) { host.step_frame(); host.finish_frame(); p->present(); }
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/runtime/world.hpp"
#include "platform/sdl/paths.hpp"
#include "platform/sdl/sdl_canvas.hpp"
#include "platform/sdl/sdl_input.hpp"
#include "platform/sdl/sdl_input_pads.hpp"
#include "platform/sdl/sdl_sound.hpp"
#include "platform/window/window_host.hpp"

namespace sky {

struct sdl_options {
    // No window: draw onto an offscreen surface with SDL's software renderer,
    // which needs no display.
    bool headless_offscreen = false;
    bool fullscreen = false;
    // The window's (or the offscreen surface's) size; without it a window
    // takes about 80% of the desktop's height, and a surface is 480 x 800.
    std::optional<int> width, height;
    bool mute = false;
    bool show_banner_area = false;
    // Where images/<name>.svg are; asset_dir() when unset.
    std::optional<std::filesystem::path> assets;
    // Images a window starts rasterising as soon as it exists (a missing
    // file fails the open); load_images() or start_images() finds them begun.
    std::span<const sprite_info> images;
};

class sdl_platform final : public window_host {
  public:
    // Everything is ready or nothing is: on failure, nullptr and a message
    // for the player (for instance that there is no display, and that
    // --headless runs without one).
    static std::unique_ptr<sdl_platform> open(const sdl_options& options, std::string& error);
    ~sdl_platform() override;
    sdl_platform(const sdl_platform&) = delete;
    sdl_platform& operator=(const sdl_platform&) = delete;

    canvas_backend& canvas() override { return *canvas_; }
    sound_player& sound() override { return *sound_; }
    local_banner& banner() override { return banner_; }

    // Rasterises every image of the table now; textures are made as they
    // are drawn.
    bool load_images(const sprite_table& sprites, std::string& error) override;
    // The same, but returns once the files are read: each picture is waited
    // for only by the first frame that draws it.
    bool start_images(const sprite_table& sprites, std::string& error);
    const image_cache& images() const { return *images_; }
    const std::string& asset_error() const override { return images_->error(); }
    void load_sounds(std::span<const sound_effect> effects) override { sound_->load(effects); }
    bool save_screenshot(const std::filesystem::path& file, std::string& error) override;

    // Takes every waiting event: input goes into the world's input state,
    // F11 and Alt+Enter switch fullscreen. False once the window is closed.
    bool pump_events(world& w) { return pump_events(w.input()); }
    bool pump_events(input_state& in) override;
    // Sleeps until an event arrives or `ms` pass (for a minimised window).
    void wait_events(int ms);
    bool paused() const override { return paused_; }
    // Shows the composed frame in the window; offscreen, finishes drawing it.
    void present() override;
    bool headless() const { return !window_; }
    const screen_layout& layout() const { return canvas_->layout(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }

  private:
    sdl_platform() = default;
    // Starts the font renderer and opens the font; false with the reason.
    bool open_fonts(std::string& error);
    void toggle_fullscreen();
    void update_geometry();
    // Starts or finishes the table's pictures at the screen's scale.
    bool begin_images(bool (image_cache::*begin)(std::span<const sprite_info>, double),
                      const sprite_table& sprites, std::string& error);

    bool video_ = false;
    bool ttf_ = false;
    window_ptr window_;
    surface_ptr offscreen_;
    renderer_ptr renderer_;
    local_banner banner_;
    std::unique_ptr<sdl_sound> sound_;
    std::unique_ptr<image_cache> images_;
    std::unique_ptr<text_cache> texts_;
    std::unique_ptr<sdl_canvas> canvas_;
    input_mapper input_;
    sdl_pads pads_;
    bool paused_ = false;
    bool presented_ = false;     // a frame has been shown
    bool surface_blank_ = false; // a resize cleared the window since the last frame
};

} // namespace sky
