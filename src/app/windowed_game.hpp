#pragma once
#include "app/cli.hpp"
#include "app/frame_loop.hpp"

namespace sky {

// Opens the window and plays until the player quits, recording the run with
// --record or playing a replay with --replay. Returns the exit status. The
// hooks of `also` run beside the game's own (before_frame after them,
// after_step before), and its frames end the run early.
int run_windowed_game(const cli_options& options, const loop_options& also = {});

} // namespace sky
