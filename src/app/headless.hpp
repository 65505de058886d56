#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/cli.hpp"
#include "platform/window/window_host.hpp"

namespace sky {

// What a headless run takes from its platform.
struct headless_platform {
    // An offscreen screen for the screenshots, opened only when some are
    // asked for; nullptr with a message when it cannot be.
    std::function<std::unique_ptr<window_host>(const cli_options&, std::string& error)> open_screen;
    // The store of that name, in the data folder the options name.
    std::function<std::unique_ptr<storage>(const cli_options&, std::string_view name)> open_store;
};

// Runs the game with no window and no audio device, as fast as it can, for
// the frames asked (fewer if the game quits). Frame 0 is the first frame after
// start-up has entered the game screen. Returns the exit status.
int run_headless(const cli_options& options, const headless_platform& platform);

// The same on the desktop platform: SDL's offscreen surface, INI files.
int run_headless(const cli_options& options);

} // namespace sky
