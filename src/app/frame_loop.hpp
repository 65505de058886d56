#pragma once
// One turn of the windowed game: take the waiting events, run the frames the
// frame clock asks for (each: step_frame, which draws; the screenshots due;
// finish_frame), show the last of them. Each backend drives the turns its own
// way: the desktop sleeps until the next frame is due, the browser turns on
// its animation frames. No frame runs while the window is paused. Closing
// the window or a stop signal (stop_signal.hpp) quits the world first, so
// the game saves what it keeps on quitting.
//
//   frame_loop loop(world, host, options, now);
//   for (;;) { auto t = loop.turn(now); if (t.state == turn_state::done) return t.status; ... }
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/frame_clock.hpp"
#include "platform/runtime/world.hpp"
#include "platform/window/window_host.hpp"

namespace sky {

struct screenshot_request {
    std::int64_t frame = 0; // the world's frame number
    std::filesystem::path file;
};

struct loop_options {
    std::vector<screenshot_request> screenshots;
    // Stop after this many frames; 0 plays until the game quits or the
    // window closes.
    std::int64_t frames = 0;
    // Before each frame, after the events are in: the frame's number.
    std::function<void(world&, std::int64_t frame)> before_frame;
    // After each frame's step and draw, before finish_frame.
    std::function<void(world&)> after_step;
};

enum class turn_state { running, paused, done };

struct turn_result {
    turn_state state = turn_state::running;
    int status = 0; // once done: 0 after a normal end, 1 after a missing image or a
                    // screenshot that could not be written
};

class frame_loop {
  public:
    using clock_source = std::function<std::int64_t()>; // monotonic nanoseconds

    // The world is booted on the host's canvas already.
    frame_loop(world& w, window_host& host, const loop_options& options, clock_source now);

    turn_result turn();
    // When the next frame is due; meaningless while paused.
    std::int64_t next_due_ns() const { return clock_.next_due_ns(); }

  private:
    world& w_;
    window_host& host_;
    const loop_options& o_;
    clock_source now_;
    frame_clock clock_;
    std::int64_t ran_ = 0;
};

} // namespace sky
