// Which raster an image drawn large is drawn from: steps that round up, that
// a growing image meets in order, and a bound.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/window/enlarged_scale.hpp"

namespace sky::test {
namespace {

constexpr sprite_info padlock{"padlock", 72, 72, 36, 36, 1, 0, {}, false};
constexpr double screen = 480.0 * 800; // pixels of a 480 x 800 window, scale 1

TEST(enlarged_scale, a_large_draw_gets_a_step_at_or_above_its_size) {
    const struct {
        double pixel_scale, factor, max_pixels, want; // want 0: the ordinary raster
    } cases[] = {
        {1, 1, screen, 0},
        {1, 2.5, screen, 0}, // a little larger keeps its raster
        {2.25, 2.6, 4 * screen, 2.25 * std::sqrt(8.0)},
        {1, 3.9999999999999996, 2 * screen, 4}, // ten additions of 0.2 to 2 fall short of 4
        {1, 4.000000000000001, 2 * screen, 4},
        {1, 11, 2 * screen, std::sqrt(128.0)},
        {1, 11, screen, std::sqrt(screen / (72 * 72))}, // no more pixels than allowed
        {1, 11, 72 * 72, 0},                            // no room for any gain
    };
    for (const auto& c : cases) {
        const double got = enlarged_scale(padlock, c.pixel_scale, c.factor, c.max_pixels);
        EXPECT_NEAR(got, c.want, 1e-9) << c.factor << " at " << c.pixel_scale;
    }
}

// What is made ahead must be what the growing image then asks for, to the
// bit: the rasters are found by their scale.
TEST(enlarged_scale, the_step_made_ahead_is_the_one_a_growing_image_asks_for_next) {
    for (const double pixel_scale : {1.0, 2.25, 1.6875}) {
        double i = 1, asked = 0, ahead = 0;
        int steps = 0;
        for (int f = 0; f < 50; ++f) {
            i += 0.2;
            const double s = enlarged_scale(padlock, pixel_scale, i, 2 * screen * pixel_scale);
            if (s == 0 || s == asked) continue;
            if (asked > 0) {
                EXPECT_EQ(s, ahead) << "at " << i << ", scale " << pixel_scale;
            }
            asked = s;
            ahead = next_enlarged_scale(padlock, pixel_scale, s, 2 * screen * pixel_scale);
            ++steps;
        }
        EXPECT_GE(steps, 4) << pixel_scale;
    }
}

} // namespace
} // namespace sky::test
