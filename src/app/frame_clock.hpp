#pragma once
// When to run frames. The game runs at exactly 30 frames a second: frame n of
// a run is due at base + n/30 s, worked out from n each time, so no rounding
// piles up however long the game runs. When the machine falls behind, at most
// `max_burst` frames run at once and the rest of the backlog is let go, so the
// game never races to catch up. A pause (minimised or hidden window) stops the
// clock; resuming starts a fresh run from the moment of return.
#include <cstdint>

namespace sky {

class frame_clock {
  public:
    static constexpr std::int64_t frames_per_second = 30;
    static constexpr int max_burst = 3;
    static constexpr std::int64_t ns_per_second = 1'000'000'000;

    // The first frame is due at `start_ns` (a monotonic time in nanoseconds).
    explicit frame_clock(std::int64_t start_ns) : base_(start_ns) {}

    // How many frames to run now, 0 to max_burst.
    int frames_due(std::int64_t now_ns);
    // When the next frame is due; meaningless while paused.
    std::int64_t next_due_ns() const { return due(next_); }

    void pause() { paused_ = true; }
    // Play goes on where it stood: the next frame is due at once, the time
    // spent away is not owed.
    void resume(std::int64_t now_ns);
    bool paused() const { return paused_; }

  private:
    std::int64_t due(std::int64_t n) const { return base_ + n * ns_per_second / frames_per_second; }

    std::int64_t base_;
    std::int64_t next_ = 0; // the next frame of this run, counted from base_
    bool paused_ = false;
};

} // namespace sky
