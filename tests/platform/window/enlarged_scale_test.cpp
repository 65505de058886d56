// Which raster an image drawn large is drawn from: steps that round up, that
// a growing image meets in order, and a bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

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

namespace sky::test {
namespace {

// A burst grows and fades at a steady pace and is gone once clear: the step
// after its last is never made ahead, every step before it still is. Told
// apart draw by draw when several of one image are drawn in a frame.
TEST(enlarged_scale, a_fading_burst_asks_ahead_only_for_the_steps_it_reaches) {
    const struct {
        const char* what;
        double start, growth, fading, pixel_scale;
        int copies;
    } cases[] = {
        {"padlock", 1, 0.2, 0.02, 1, 1},
        {"three padlocks", 1, 0.2, 0.02, 2.25, 3},
        {"echo ring", 1.4, 0.4, 0.1, 1, 1},
        {"echo ring, large screen", 1.4, 0.4, 0.1, 2.25, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double most = 2 * screen * c.pixel_scale * c.pixel_scale;
        enlarged_growth growth;
        std::vector<double> drawn, ahead;
        double i = c.start, j = 1;
        while (j >= 0) {
            j -= c.fading;
            i += c.growth;
            growth.begin_frame();
            if (j <= 0) continue;
            const double s = enlarged_scale(padlock, c.pixel_scale, i, most);
            if (s == 0) continue;
            for (int k = 0; k < c.copies; ++k) {
                const double next = next_enlarged_scale(padlock, c.pixel_scale, s, most,
                                                        growth.reach(padlock, i, j));
                if (next > 0 && std::ranges::find(ahead, next) == ahead.end())
                    ahead.push_back(next);
            }
            if (std::ranges::find(drawn, s) == drawn.end()) drawn.push_back(s);
        }
        ASSERT_GE(drawn.size(), 2u);
        // All but the first step, which nothing could foresee, and no other.
        EXPECT_EQ(ahead, std::vector<double>(drawn.begin() + 1, drawn.end()));
    }
}

TEST(enlarged_scale, an_image_that_does_not_fade_may_always_grow) {
    enlarged_growth growth;
    const struct {
        double factor, alpha;
    } draws[] = {
        {3, 1},     // the first: nothing to go by
        {3.2, 1},   // growing, not fading
        {3.1, 0.9}, // shrinking
        {3.1, 0.8}, // fading at one size
    };
    for (const auto& d : draws) {
        growth.begin_frame();
        EXPECT_EQ(growth.reach(padlock, d.factor, d.alpha), std::numeric_limits<double>::infinity())
            << d.factor << " at " << d.alpha;
    }
    // Growing 0.2 a frame and clear in 0.6 / 0.2 more frames.
    growth.begin_frame();
    EXPECT_NEAR(growth.reach(padlock, 3.3, 0.6), 3.9, 1e-9);
}

TEST(enlarged_scale, two_of_one_image_in_a_frame_are_told_apart_by_their_order) {
    enlarged_growth growth;
    growth.begin_frame();
    growth.reach(padlock, 3, 1);
    growth.reach(padlock, 4, 1);
    growth.begin_frame();
    EXPECT_NEAR(growth.reach(padlock, 3.2, 0.9), 3.2 + 0.2 * 9, 1e-9);
    EXPECT_NEAR(growth.reach(padlock, 4.4, 0.8), 4.4 + 0.4 * 4, 1e-9);
    // A third, new this frame, has nothing to go by.
    EXPECT_EQ(growth.reach(padlock, 5, 0.5), std::numeric_limits<double>::infinity());
}

} // namespace
} // namespace sky::test
