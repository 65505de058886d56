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
// Each loop turn takes the waiting events into the world's input, runs the
// frames the frame clock asks for (each: step_frame, which draws; the
// screenshots due; finish_frame), shows the last of them and sleeps until the
// next is due. No frame runs while the window is minimised or hidden.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/world.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace sky {

struct screenshot_request {
    std::int64_t frame = 0; // the world's frame number
    std::filesystem::path file;
};

struct windowed_options {
    sdl_options platform;
    std::vector<screenshot_request> screenshots;
    // Stop after this many frames; 0 plays until the game quits or the
    // window closes.
    std::int64_t frames = 0;
    // Before each frame, after the events are in: the frame's number.
    std::function<void(world&, std::int64_t frame)> before_frame;
    // After each frame's step and draw, before finish_frame.
    std::function<void(world&)> after_step;
};

// Builds the world on the platform's sound and banner (services.store is
// nullptr: storage is the caller's). The world is not booted yet; the loop
// boots it once the canvas is attached. nullptr gives up with status 1.
using world_factory = std::function<std::shared_ptr<world>(const services&)>;

// The exit status: 0 after a normal end, 1 when there is no display or an
// image is missing (the message is printed on stderr).
int run_windowed(const windowed_options& options, const world_factory& make_world);

} // namespace sky
