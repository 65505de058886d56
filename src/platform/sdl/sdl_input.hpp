#pragma once
// SDL's input events into the game's input state. The left mouse button is
// touch point 0; fingers take the free touch points 0 to 4 in the order they
// arrive, and a sixth finger is ignored until one lifts. SDL also sends a
// made-up mouse event for every touch: those are dropped, so a touch never
// counts twice. Positions are given in screen units (480 x 800, bars
// outside); the world maps them through the views.
#include <array>
#include <optional>

#include <SDL.h>

#include "platform/runtime/input.hpp"
#include "platform/sdl/screen_layout.hpp"

namespace sky {

// The game's key for an SDL key; the Android back key acts as Backspace.
std::optional<key> key_from_sdl(SDL_Keycode k);

// F11, or Enter with Alt: the window's own fullscreen switch, never the game's.
bool is_fullscreen_toggle(const SDL_KeyboardEvent& e);

class input_mapper {
  public:
    // The window's size in its own coordinates (points, which mouse events
    // use) and the layout of the screen in its pixels.
    void set_geometry(int window_width, int window_height, const screen_layout& layout);
    void handle(const SDL_Event& e, input_state& in);
    // Lets go of every key and point, as when the window loses the focus
    // and the matching releases would never arrive.
    void release_all(input_state& in);

  private:
    void set_position(touch_point& t, double pixel_x, double pixel_y) const;
    void press(touch_point& t) const;
    void release(touch_point& t) const;

    int window_width_ = 480, window_height_ = 800;
    screen_layout layout_ = screen_layout::fit(480, 800);
    bool mouse_down_ = false;
    std::array<std::optional<SDL_FingerID>, touch_points> fingers_{};
};

} // namespace sky
