#pragma once
#include "app/cli.hpp"

namespace sky {

// Opens the window and plays until the player quits. Returns the exit status.
int run_windowed_game(const cli_options& options);

} // namespace sky
