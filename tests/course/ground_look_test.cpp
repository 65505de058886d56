// What a player sees at the start of every game: the floor tiles enter from
// the right, and the ground they will cover must already read as ground.
#include <gtest/gtest.h>

#include <string>

#include "support/rendered_game.hpp"
#include "support/scenario.hpp"
#include "support/window_sizes.hpp"

namespace sky::test {
namespace {

class ground_look : public ::testing::TestWithParam<window_size> {};

// Sand is warm (more red than green); the hills and bushes behind it, and
// the sky, are not.
bool sandy(rgb c) {
    return c.r > c.g + 10 && c.g > c.b;
}

TEST_P(ground_look, the_first_frames_of_a_game_have_ground_across_the_whole_width) {
    const window_size s = GetParam();
    rendered_game game(s.width, s.height, 5, {{"firstloadd", 0}});
    ASSERT_TRUE(game.ready()) << game.error;
    show_title(game.h);
    start_game(game.h);
    park_flyer(game.h); // no crash spark or body over the ground
    // Until the second tile is placed, the left part of the floor has none.
    for (int f = 0; f < 45; ++f) {
        game.h.frame();
        const picture pic = game.grab();
        ASSERT_GT(pic.width, 0);
        for (double y : {720.0, 745.0, 760.0}) {
            int bare = 0;
            double first_bare = -1;
            for (double x = 0; x < 480; ++x)
                if (!sandy(game.unit(pic, x, y))) {
                    if (bare++ == 0) first_bare = x;
                }
            EXPECT_EQ(bare, 0) << "frame " << f << " after the start, y " << y << ": " << bare
                               << " of 480 units are no ground, from x " << first_bare;
            if (bare) return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(sizes, ground_look,
                         ::testing::Values(window_size{480, 800}, window_size{1080, 1800}),
                         size_name);

} // namespace
} // namespace sky::test
