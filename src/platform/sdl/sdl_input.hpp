#pragma once
// SDL's input events into the game's input state, through the finger slots
// every windowed backend shares. SDL also sends a made-up mouse event for
// every touch: those are dropped, so a touch never counts twice.
#include <optional>

#include <SDL.h>

#include "platform/runtime/input.hpp"
#include "platform/window/finger_slots.hpp"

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
    void release_all(input_state& in) { slots_.release_all(in); }

  private:
    int window_width_ = 480, window_height_ = 800;
    finger_slots slots_;
};

} // namespace sky
