#pragma once
// A virtual controller that SDL's GameController API opens as a gamepad: its
// buttons and axes are that API's own, in that order. The joystick subsystem
// must be started.
#include <gtest/gtest.h>

#include <SDL.h>

namespace sky::test {

inline SDL_Joystick* attach_virtual_pad() {
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.name = "test controller";
    const int index = SDL_JoystickAttachVirtualEx(&d);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* j = SDL_JoystickOpen(index);
    EXPECT_NE(j, nullptr) << SDL_GetError();
    return j;
}

} // namespace sky::test
