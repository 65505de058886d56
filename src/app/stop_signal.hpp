#pragma once
// The system asking the game to stop: SIGTERM when a desktop session logs
// out, SIGINT from a terminal's Ctrl+C, SIGHUP when the terminal goes. The
// handler only sets a flag; the frame loop sees it between frames, saves
// what the game would save on quitting, and ends normally. A second signal
// ends the program at once, in case the loop cannot get there.
namespace sky {

void catch_stop_signals();
bool stop_requested();

} // namespace sky
