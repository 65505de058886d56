#include "app/frame_clock.hpp"

namespace sky {

int frame_clock::frames_due(std::int64_t now_ns) {
    if (paused_ || now_ns < due(next_)) return 0;
    // Frames 0..last of this run are due by now: the largest n with
    // due(n) <= now, in the same whole nanoseconds that due() rounds to.
    const std::int64_t last = ((now_ns - base_ + 1) * frames_per_second - 1) / ns_per_second;
    const std::int64_t owed = last - next_ + 1;
    if (owed <= max_burst) {
        next_ = last + 1;
        return static_cast<int>(owed);
    }
    // Too far behind: run a burst and start a new run one frame from now.
    base_ = now_ns;
    next_ = 1;
    return max_burst;
}

void frame_clock::resume(std::int64_t now_ns) {
    if (!paused_) return;
    paused_ = false;
    base_ = now_ns;
    next_ = 0;
}

} // namespace sky
