#pragma once
// The windowed game loop: opens the desktop platform, lets the caller build
// the world on its services, and plays at 30 frames a second until the game
// quits or the window is closed.
//
//   windowed_options o;  o.platform.fullscreen = true;
//   return run_windowed(o, [&](const services& svc) {
//       auto game = std::make_shared<game_world>(services{&records, svc.sound, svc.banner},
//       rng(seed)); return std::shared_ptr<world>(game, &game->get()); // the world, owning its
//       game
//   });
//
// The loop turns are the frame loop's (frame_loop.hpp); between them it
// sleeps until the next frame is due, or waits for events while the window
// is minimised or hidden.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/frame_loop.hpp"
#include "platform/runtime/world.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace sky {

struct windowed_options : loop_options {
    sdl_options platform;
    // Once the window is open: its drawing surface in pixels.
    std::function<void(int width, int height)> screen_opened;
};

// Builds the world on the platform's sound and banner (services.store is
// nullptr: storage is the caller's). The world is not booted yet; the loop
// boots it once the canvas is attached. nullptr gives up with status 1.
using world_factory = std::function<std::shared_ptr<world>(const services&)>;

// The exit status: 0 after a normal end, 1 when there is no display or an
// image is missing or a screenshot cannot be written (the message is printed
// on stderr).
int run_windowed(const windowed_options& options, const world_factory& make_world);

} // namespace sky
