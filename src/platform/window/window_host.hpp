#pragma once
// What a windowed backend (the desktop window, the browser page) gives the
// game: a screen to draw on, the banner and sound behind it, its events, and
// the place where the game keeps its records. The frame loop drives it one
// turn at a time, so a backend can run the turns from its own loop or from
// the browser's animation frames.
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/canvas.hpp"
#include "platform/runtime/input.hpp"
#include "platform/runtime/sprite.hpp"
#include "platform/services/banner.hpp"
#include "platform/services/sound.hpp"
#include "platform/services/storage.hpp"

namespace sky {

class window_host {
  public:
    virtual ~window_host() = default;

    virtual canvas_backend& canvas() = 0;
    virtual sound_player& sound() = 0;
    virtual ad_banner& banner() = 0;

    // Makes every image of the table ready now, so a missing or unreadable
    // file stops the game before it starts, naming the file.
    virtual bool load_images(const sprite_table& sprites, std::string& error) = 0;
    // The first image that failed while drawing; empty while all is well.
    virtual const std::string& asset_error() const = 0;
    // Synthesises the sound effects for the device.
    virtual void load_sounds(std::span<const sound_effect> effects) = 0;
    // Saves the composed screen of the last drawn frame as PNG.
    virtual bool save_screenshot(const std::filesystem::path& file, std::string& error) = 0;

    // Takes every waiting event into the input state. False once the window
    // is closed.
    virtual bool pump_events(input_state& in) = 0;
    // True while the window is minimised or hidden: no frame should run.
    virtual bool paused() const = 0;
    // Shows the composed frame.
    virtual void present() = 0;
};

// Where a platform keeps the game's named stores: a file in the user's data
// folder on the desktop, an entry of the page's local storage in a browser.
class store_place {
  public:
    virtual ~store_place() = default;
    virtual std::unique_ptr<storage> open(std::string_view name) = 0;
};

} // namespace sky
