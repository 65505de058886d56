// The seam between a match's two views, as the player sees it: each view
// shows a strip beyond the play area there, and a wall coming in (view 0)
// or going out (view 1) must not show in it as a band of bricks.
#include <gtest/gtest.h>

#include <string>

#include "course/cano.hpp"
#include "modes/zupop2.hpp"
#include "player/zupo.hpp"
#include "support/rendered_game.hpp"
#include "support/scenario.hpp"
#include "support/window_sizes.hpp"

namespace sky::test {
namespace {

// The walls' terracotta: red well above green and blue. Sky, clouds, hills
// and the seam's own colours are not.
bool bricky(rgb c) {
    return c.r > 170 && c.g < 190 && c.b < 160 && c.r - c.b > 80;
}

class match_seam : public ::testing::TestWithParam<window_size> {};

TEST_P(match_seam, a_wall_beyond_the_play_area_never_shows_along_the_seam) {
    const window_size s = GetParam();
    rendered_game game(s.width, s.height, 3, {{"firstloadd", 0}, {"bonus2pativv", 1}});
    ASSERT_TRUE(game.ready()) << game.error;
    game_harness& h = game.h;
    h.g().bonusextralife = 0;
    show_title(h);
    start_game(h);
    // Both flyers out of the course, so the walls keep coming.
    for (entity* f :
         {static_cast<entity*>(h.first<zupo>()), static_cast<entity*>(h.first<zupop2>())}) {
        f->x = -5000;
        f->vspeed = f->gravity = 0;
    }
    // Every unit of the strip beyond the play area (view 0: x 480..489, up
    // to its divider; view 1: x -10..0, from its divider), over the sky
    // (the sand of the floor is as warm as a brick), kept two units clear of
    // its edges, which share their pixels with what lies next to them.
    const auto bricks_in_strip = [&](const picture& pic, int index, double& at_x, double& at_y) {
        const view& v = h.w().views().views[static_cast<std::size_t>(index)];
        const double from = index == 0 ? 482 : -8, to = index == 0 ? 488 : -2;
        int n = 0;
        for (double y = 0; y < 680; y += 0.5)
            for (double x = from; x <= to; x += 0.5) {
                const point p = game.layout().to_pixels(view_to_screen(v, {x, y}));
                if (bricky(pic.at(static_cast<int>(p.x), static_cast<int>(p.y))) && n++ == 0) {
                    at_x = x;
                    at_y = y;
                }
            }
        return n;
    };
    // The first wall comes in about 48 frames after the start and has gone
    // out by frame 150; its bricks run 38 units either side of its x.
    bool entering = false, leaving = false;
    for (int f = 0; f < 160; ++f) {
        h.frame();
        const auto walls = h.w().all<cano>();
        if (walls.empty()) continue;
        const picture pic = game.grab();
        ASSERT_GT(pic.width, 0);
        for (const cano* c : walls) {
            const int index = c->x + 38 > 482 ? 0 : c->x - 38 < -2 ? 1 : -1;
            if (index < 0) continue;
            (index == 0 ? entering : leaving) = true;
            double at_x = 0, at_y = 0;
            const int n = bricks_in_strip(pic, index, at_x, at_y);
            EXPECT_EQ(n, 0) << "frame " << f << ": the wall at x " << c->x << " shows in view "
                            << index << "'s strip at the seam, first at (" << at_x << ", " << at_y
                            << ")";
            if (n) return;
        }
    }
    EXPECT_TRUE(entering && leaving) << "no wall came in and went out";
}

INSTANTIATE_TEST_SUITE_P(sizes, match_seam,
                         ::testing::Values(window_size{480, 800}, window_size{800, 480}),
                         size_name);

} // namespace
} // namespace sky::test
