// The size a window opens at when the desktop has less room than it asks.
#include <gtest/gtest.h>

#include "platform/window/window_fit.hpp"

namespace sky::test {
namespace {

TEST(window_fit, too_large_a_window_shrinks_in_its_own_shape) {
    const struct {
        window_size wanted, room, opens;
    } cases[] = {
        {{480, 800}, {1600, 1200}, {480, 800}},     // fits: as asked
        {{1600, 1200}, {1600, 1200}, {1600, 1200}}, // just fits
        {{1080, 1800}, {1600, 1200}, {720, 1200}},  // too high
        {{1080, 1800}, {1600, 1170}, {702, 1170}},  // too high, less a title bar
        {{2400, 1000}, {1600, 1200}, {1600, 667}},  // too wide
        {{3000, 3000}, {1600, 1200}, {1200, 1200}}, // both: the tighter side rules
        {{1081, 1801}, {1081, 1800}, {1080, 1800}}, // a pixel over
        {{1080, 1800}, {0, 0}, {1080, 1800}},       // room unknown
    };
    for (const auto& c : cases) {
        const window_size got = fit_window(c.wanted, c.room);
        EXPECT_EQ(got, c.opens) << c.wanted.width << "x" << c.wanted.height << " in "
                                << c.room.width << "x" << c.room.height << ": " << got.width << "x"
                                << got.height;
        EXPECT_LE(got.width, c.room.width > 0 ? c.room.width : got.width);
        EXPECT_LE(got.height, c.room.height > 0 ? c.room.height : got.height);
    }
}

} // namespace
} // namespace sky::test
