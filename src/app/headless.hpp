#pragma once
#include "app/cli.hpp"

namespace sky {

// Runs the game with no window and no audio device, as fast as it can, for
// the frames asked (fewer if the game quits). Frame 0 is the first frame after
// start-up has entered the game screen. Returns the exit status.
int run_headless(const cli_options& options);

} // namespace sky
