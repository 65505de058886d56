#pragma once
// The system asking the game to stop: SIGTERM when a desktop session logs
// out, SIGINT from a terminal's Ctrl+C, SIGHUP when the terminal goes. The
// handler only sets a flag; the frame loop sees it between frames, saves
// what the game would save on quitting, and ends normally. A second stop
// signal, of any of the three kinds, ends the program at once, in case the
// loop cannot get there. SIGPIPE is ignored, so a closed pipe is a write
// error the program reports.
namespace sky {

void catch_stop_signals();
bool stop_requested();

} // namespace sky
