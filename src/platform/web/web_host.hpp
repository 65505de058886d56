#pragma once
// The browser platform: the page's canvas, its pointers, fingers, keys and
// controllers, WebAudio and local storage. The page calls the sky_web_* functions as
// events arrive; they wait in a queue until the next turn takes them, so a
// frame sees its input as a whole, as on the desktop.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/services/banner.hpp"
#include "platform/services/ini_store.hpp"
#include "platform/web/web_canvas.hpp"
#include "platform/window/finger_slots.hpp"
#include "platform/window/pad_slots.hpp"
#include "platform/window/window_host.hpp"

namespace sky {

// An entry of the page's local storage, holding INI text.
class local_storage_slot final : public text_slot {
  public:
    explicit local_storage_slot(std::string key) : key_(std::move(key)) {}
    slot_text load(std::size_t limit) override;
    bool save(const std::string& text) override;
    std::string where() const override { return "local storage (" + key_ + ")"; }

  private:
    std::string key_;
};

// The page's stores: each name one local storage entry, under the game's prefix.
class local_storage final : public store_place {
  public:
    std::unique_ptr<storage> open(std::string_view name) override;

  private:
    std::vector<std::unique_ptr<local_storage_slot>> slots_;
};

// Effects are synthesised one by one in quiet moments after the first frame
// (all at once would hold the first frame back by a good part of a second),
// or at once when one is played before its turn came.
class web_sound final : public sound_player {
  public:
    void load(std::span<const sound_effect> effects);
    void play(std::string_view name) override;
    // Synthesises one more effect; false when all are ready.
    bool warm_one();

  private:
    struct effect {
        std::string name;
        const sound_recipe* recipe;
        int id = -1; // the page's buffer, once made
    };
    void make(effect& e);
    bool open();

    int rate_ = 0;
    bool opened_ = false;
    std::vector<effect> effects_;
};

class web_host final : public window_host {
  public:
    // The one platform of the page; the page's events reach it through this.
    static web_host* current();
    web_host();
    ~web_host() override;

    canvas_backend& canvas() override { return canvas_; }
    // Rasterises one more image ahead of its first draw; false when all are.
    bool warm_images() { return canvas_.warm_one(); }
    void warm_images_first(std::span<const std::string_view> names) { canvas_.warm_first(names); }
    // Looks at more of a raster that would hide another if opaque; false
    // when none waits.
    bool look_at_images() { return canvas_.look_one(); }
    bool warm_sounds() { return sound_.warm_one(); }
    sound_player& sound() override { return sound_; }
    ad_banner& banner() override { return banner_; }
    bool load_images(const sprite_table& sprites, std::string& error) override {
        return canvas_.preload(sprites, error);
    }
    const std::string& asset_error() const override { return canvas_.error(); }
    void load_sounds(std::span<const sound_effect> effects) override { sound_.load(effects); }
    bool save_screenshot(const std::filesystem::path&, std::string& error) override {
        error = "the page takes no screenshots";
        return false;
    }
    bool pump_events(input_state& in) override;
    // The controllers as they are now (they are read, not told of).
    void read_pads(input_state& in);
    // Also while a frame waits for its images, so none runs past it.
    bool paused() const override;
    void present() override {} // the browser shows the canvas after each animation frame
    // Tells the page the game has ended (0) or could not start (1).
    void ended(int status);

    // From the page. Kinds: 0 down, 1 move, 2 up; the mouse is finger -1.
    void pointer(int kind, double id, double x, double y);
    void key(int code, bool down);
    void visible(bool shown);
    // Another tab changed the page's local storage.
    void stored_elsewhere() {
        if (on_stored_elsewhere) on_stored_elsewhere();
    }
    // Called between frames when another tab has saved.
    std::function<void()> on_stored_elsewhere;
    // Called when the page hides or shows, so the loop can stop its clock
    // at once: a hidden page gets no animation frames to notice it in.
    std::function<void()> on_visibility;
    // The page is hidden or put away: it may be closed without another word.
    void leaving() {
        if (on_leave) on_leave();
    }
    // Called then, to keep what quitting would keep.
    std::function<void()> on_leave;

  private:
    struct event {
        int kind;
        double id, x, y;
    };
    web_canvas canvas_;
    web_sound sound_;
    local_banner banner_;
    finger_slots slots_;
    pad_slots pads_;
    std::vector<event> queue_;
    bool hidden_ = false, release_ = false;
};

} // namespace sky
