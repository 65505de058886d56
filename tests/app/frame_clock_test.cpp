// The frame clock: exactly 30 frames a second, bounded catch-up, no burst
// after a pause, and no drift however long it runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/frame_clock.hpp"

namespace sky {
namespace {

constexpr std::int64_t ms = 1'000'000;
constexpr std::int64_t s = 1000 * ms;

struct clock_run {
    frame_clock clock{0};
    std::int64_t frames = 0;
    int largest_burst = 0;
    // Asks the clock every `poll` from `from` up to (not including) `to`.
    void run(std::int64_t from, std::int64_t to, std::int64_t poll) {
        for (std::int64_t t = from; t < to; t += poll) {
            const int n = clock.frames_due(t);
            frames += n;
            largest_burst = std::max(largest_burst, n);
        }
    }
};

TEST(frame_clock, steady_polling_gives_thirty_frames_a_second_without_drift) {
    struct row {
        const char* what;
        std::int64_t length, poll, want;
    };
    // Frame 0 is due at 0, so the span [0, T) holds T * 30 frames.
    const row rows[] = {
        {"a minute, asked every millisecond", 60 * s, 1 * ms, 1800},
        {"a minute, asked every 7 ms", 60 * s, 7 * ms, 1800},
        {"a minute, asked at 60 Hz", 60 * s, s / 60, 1800},
        {"an hour, asked every 10 ms", 3600 * s, 10 * ms, 108000},
        {"an hour, asked every 33 ms (just under a frame)", 3600 * s, 33 * ms, 108000},
    };
    for (const row& r : rows) {
        clock_run c;
        c.run(0, r.length, r.poll);
        // The frames due at the last poll are all run; at most one frame's
        // difference from the exact count.
        EXPECT_LE(std::llabs(c.frames - r.want), 1) << r.what << ": " << c.frames;
        EXPECT_LE(c.largest_burst, 1) << r.what << ": a steady run never bursts";
    }
}

TEST(frame_clock, frames_fall_due_on_exact_thirtieths_of_a_second) {
    frame_clock clock(5 * s);
    EXPECT_EQ(clock.frames_due(5 * s - 1), 0) << "not before the start";
    EXPECT_EQ(clock.frames_due(5 * s), 1);
    EXPECT_EQ(clock.next_due_ns(), 5 * s + 33'333'333);
    EXPECT_EQ(clock.frames_due(5 * s + 33'333'332), 0);
    EXPECT_EQ(clock.frames_due(5 * s + 33'333'333), 1);
    EXPECT_EQ(clock.next_due_ns(), 5 * s + 66'666'666);
    for (std::int64_t n = 2; n < 30; ++n)
        EXPECT_EQ(clock.frames_due(5 * s + n * s / 30), 1) << n;
    // Frame 30 is due exactly one second in: nothing rounded on the way.
    EXPECT_EQ(clock.next_due_ns(), 6 * s);
}

TEST(frame_clock, falling_behind_runs_a_short_burst_then_lets_the_time_go) {
    struct row {
        const char* what;
        std::int64_t stall;
        int want_burst;
    };
    const row rows[] = {
        {"two frames late: both run", 2 * 33'333'334, 3},
        {"a one-second stall", 1 * s, 3},
        {"a ten-second stall", 10 * s, 3},
    };
    for (const row& r : rows) {
        clock_run c;
        c.run(0, 10 * s, 1 * ms);
        const std::int64_t before = c.frames;
        const std::int64_t resume = 10 * s + r.stall;
        const int burst = c.clock.frames_due(resume);
        EXPECT_EQ(burst, r.want_burst) << r.what;
        // Afterwards the clock goes on at the normal pace, owing nothing.
        c.frames = 0;
        c.largest_burst = 0;
        c.run(resume + 1 * ms, resume + 1 * ms + 2 * s, 1 * ms);
        EXPECT_LE(c.largest_burst, 1) << r.what;
        EXPECT_NEAR(static_cast<double>(c.frames), 60, 1) << r.what;
        EXPECT_GE(before, 299) << r.what;
    }
}

TEST(frame_clock, pause_runs_nothing_and_resume_runs_no_burst) {
    clock_run c;
    c.run(0, 2 * s, 1 * ms);
    const std::int64_t at_pause = c.frames;
    c.clock.pause();
    c.run(2 * s, 62 * s, 5 * ms);
    EXPECT_EQ(c.frames, at_pause) << "frames ran while paused";

    c.clock.resume(62 * s);
    EXPECT_FALSE(c.clock.paused());
    c.largest_burst = 0;
    c.run(62 * s, 64 * s, 1 * ms);
    EXPECT_EQ(c.largest_burst, 1) << "a burst after the pause";
    EXPECT_NEAR(static_cast<double>(c.frames - at_pause), 60, 1);

    // Resuming a clock that was never paused changes nothing.
    const std::int64_t next = c.clock.next_due_ns();
    c.clock.resume(70 * s);
    EXPECT_EQ(c.clock.next_due_ns(), next);
}

} // namespace
} // namespace sky
