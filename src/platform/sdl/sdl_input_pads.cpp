/*
 * Turns SDL controller events into changes in the game's input state. An added controller is
 * opened, kept with its instance id and connected to a pad slot; button events then reach the
 * slots under that same id, and removal closes the handle and disconnects the id.
 */
#include "platform/sdl/sdl_input_pads.hpp"

#include <algorithm>

namespace sky {

std::optional<pad_button> pad_button_from_sdl(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return pad_button::a;
    case SDL_CONTROLLER_BUTTON_B:
        return pad_button::b;
    case SDL_CONTROLLER_BUTTON_X:
        return pad_button::x;
    case SDL_CONTROLLER_BUTTON_Y:
        return pad_button::y;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return pad_button::left_shoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return pad_button::right_shoulder;
    case SDL_CONTROLLER_BUTTON_START:
        return pad_button::start;
    case SDL_CONTROLLER_BUTTON_BACK:
        return pad_button::back;
    default:
        return std::nullopt;
    }
}

bool sdl_pads::start() {
    // SDL counts subsystem starts, so a repeated call must not add one that stop() would leave
    // unmatched.
    if (started_) return true;
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return started_;
}

void sdl_pads::stop() {
    // Handles are closed while the subsystem still runs. A second call, as from the destructor
    // after an explicit stop, finds no handles and started_ false, so it does nothing.
    for (const auto& [id, c] : open_)
        SDL_GameControllerClose(c);
    open_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started_ = false;
}

void sdl_pads::handle(const SDL_Event& e, input_state& in) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        // By device index; SDL may tell of one more than once.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(e.cdevice.which);
        const auto known = [&](const auto& o) { return o.first == id; };
        // A negative id means the index no longer names a device.
        if (id < 0 || std::any_of(open_.begin(), open_.end(), known)) break;
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
            open_.emplace_back(id, c);
            slots_.connect(id, in);
        }
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        // By instance id.
        const SDL_JoystickID id = e.cdevice.which;
        for (auto i = open_.begin(); i != open_.end(); ++i) {
            if (i->first != id) continue;
            SDL_GameControllerClose(i->second);
            open_.erase(i);
            // erase() invalidates the iterator, so the loop must end here; this break leaves the
            // loop, not the switch.
            break;
        }
        slots_.disconnect(id, in);
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto b = pad_button_from_sdl(e.cbutton.button))
            slots_.button(e.cbutton.which, *b, e.type == SDL_CONTROLLERBUTTONDOWN, in);
        break;
    default:
        break;
    }
}

} // namespace sky
