#pragma once
// SDL's game controllers into the game's input, through the pad slots every
// windowed backend shares. Every controller SDL has a mapping for is opened
// as it is plugged in (those in at the start SDL announces the same way) and
// closed as it goes.
#include <optional>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/runtime/input.hpp"
#include "platform/window/pad_slots.hpp"

namespace sky {

// The game's button for an SDL controller button; nullopt for the D-pad,
// the sticks' clicks, the guide button and the rest.
std::optional<pad_button> pad_button_from_sdl(Uint8 button);

class sdl_pads {
  public:
    sdl_pads() = default;
    sdl_pads(const sdl_pads&) = delete;
    sdl_pads& operator=(const sdl_pads&) = delete;
    ~sdl_pads() { stop(); }

    // Starts SDL's controller subsystem; false, and no controllers, when it
    // cannot. The controllers already in arrive as events.
    bool start();
    bool started() const { return started_; }
    // Closes every controller and the subsystem; before SDL_Quit.
    void stop();
    void handle(const SDL_Event& e, input_state& in);
    void release_all(input_state& in) { slots_.release_all(in); }
    int connected() const { return slots_.connected(); }

  private:
    std::vector<std::pair<SDL_JoystickID, SDL_GameController*>> open_;
    pad_slots slots_;
    bool started_ = false;
};

} // namespace sky
