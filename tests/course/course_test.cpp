// The course: the scroll rule, the chaining of floor and backdrop tiles, the
// removal thresholds, the halves of a broken wall and the wide-gap tint.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "course/bcolisao.hpp"
#include "course/bg1.hpp"
#include "course/cano.hpp"
#include "course/cano2.hpp"
#include "course/cdown.hpp"
#include "course/cup.hpp"
#include "course/piso.hpp"
#include "support/scenario.hpp"

namespace sky::test {
namespace {

// Sorted because the world's listing order need not be left to right, and the tests compare
// neighbours on screen.
template <class T> std::vector<double> xs(game_harness& h) {
    std::vector<double> out;
    for (T* e : h.w().all<T>())
        out.push_back(e->x);
    std::sort(out.begin(), out.end());
    return out;
}

class course : public ::testing::Test {
  protected:
    void SetUp() override {
        show_title(h);
        start_game(h);
        park_flyer(h);
    }
    // A fixed seed, so the random draws repeat from run to run.
    game_harness h{4};
};

TEST_F(course, floor_tiles_come_294_apart_and_keep_that_spacing) {
    // The second tile comes in at 480 when the first is at 186.
    ASSERT_TRUE(h.until([&] { return h.count<piso>() == 2; }, 100));
    // With fewer than two tiles the inner loop compares nothing, which is why the wait above
    // insists on the second tile first.
    for (int f = 0; f < 200; ++f) {
        const auto at = xs<piso>(h);
        for (std::size_t i = 1; i < at.size(); ++i)
            ASSERT_DOUBLE_EQ(at[i] - at[i - 1], 294) << "frame " << f;
        for (const piso* p : h.w().all<piso>())
            ASSERT_EQ(p->y, 690);
        h.frame();
    }
}

TEST_F(course, backdrop_tiles_chain_at_480_without_a_seam) {
    // The three checks work together. Tiles are 480 wide, so a first one at or left of 0, exact
    // steps of 480 and a last one at or right of 0 leave no hole: tiles at -120 and 360, say,
    // cover -120 to 840.
    for (int f = 0; f < 400; ++f) {
        const auto at = xs<bg1>(h);
        ASSERT_FALSE(at.empty());
        ASSERT_LE(at.front(), 0) << "the screen's left edge is covered, frame " << f;
        ASSERT_GE(at.back() + 480, 480) << "and its right edge, frame " << f;
        for (std::size_t i = 1; i < at.size(); ++i)
            ASSERT_DOUBLE_EQ(at[i] - at[i - 1], 480) << "frame " << f;
        h.frame();
    }
    EXPECT_LE(h.count<bg1>(), 3) << "tiles that left on the left are gone";
}

TEST_F(course, nothing_moves_sideways_while_the_world_stands_but_halves_fly) {
    // The timer's first wall comes about 49 frames after the start tap, so 60 frames are enough to
    // get one.
    h.until([&] { return h.count<cano>() == 1; }, 60);
    cano* wall = h.first<cano>();
    ASSERT_NE(wall, nullptr);
    h.g().podemover = 0;
    // The halves are counted before another frame runs, so destroying the wall has to create them
    // at once.
    h.w().destroy(*wall); // leaves its halves
    ASSERT_EQ(h.count<cup>(), 1);
    const double cup_y = h.first<cup>()->y, cdown_y = h.first<cdown>()->y;
    const auto floor_before = xs<piso>(h), sky_before = xs<bg1>(h);
    h.frames(5);
    EXPECT_EQ(xs<piso>(h), floor_before);
    EXPECT_EQ(xs<bg1>(h), sky_before);
    // Five frames at 10 a frame make 50 units, up for one half and down for the other, although
    // the world stands.
    EXPECT_DOUBLE_EQ(h.first<cup>()->y, cup_y - 50);
    EXPECT_DOUBLE_EQ(h.first<cdown>()->y, cdown_y + 50);
    EXPECT_EQ(h.first<cup>()->hspeed, 0);
}

TEST_F(course, a_broken_wall_takes_its_bodies_at_once) {
    struct wide_case {
        bool wide;
    };
    // Each case builds its own harness, so walls and bodies of the first can't be counted in the
    // second.
    for (const auto c : {wide_case{false}, wide_case{true}}) {
        game_harness g(9);
        show_title(g);
        start_game(g);
        park_flyer(g);
        if (c.wide)
            g.w().create<cano2>(400, 300).set_motion(180, 6);
        else
            g.w().create<cano>(400, 300).set_motion(180, 6);
        g.frame();
        EXPECT_EQ(g.count<bcolisao1>() + g.count<bcolisao2>(), c.wide ? 0 : 2);
        EXPECT_EQ(g.count<bcolisao3>() + g.count<bcolisao4>(), c.wide ? 2 : 0);
        // The two wall types are unrelated pointers to the conditional operator, so one side is
        // cast to the shared base.
        entity* wall = c.wide ? static_cast<entity*>(g.first<cano2>()) : g.first<cano>();
        g.w().destroy(*wall);
        g.frame();
        EXPECT_EQ(g.count<bcolisao1>() + g.count<bcolisao2>() + g.count<bcolisao3>() +
                      g.count<bcolisao4>(),
                  0)
            << (c.wide ? "cano2" : "cano");
    }
}

TEST_F(course, walls_cross_the_whole_area_and_go_at_minus_50_with_their_bodies) {
    // The timer counts moving frames up from here, so within the 200 frames allowed below it stays
    // far under the 50 that would send a wall.
    h.g().frames = -1000; // no timer walls in the way
    h.w().create<cano>(520, 300).set_motion(180, 6);
    int frames = 0;
    // The limit of 200 ends the loop if the wall is never removed, and the count below then fails.
    while (h.count<cano>() > 0 && frames < 200) {
        const cano* c = h.first<cano>();
        ASSERT_GT(c->x, -50);
        h.frame();
        ++frames;
    }
    // 520 to -50 at 6 a frame.
    EXPECT_EQ(frames, 95);
    h.frame();
    EXPECT_EQ(h.count<bcolisao1>() + h.count<bcolisao2>(), 0);
    h.frames(2);
    EXPECT_EQ(h.count<cup>() + h.count<cdown>(), 0) << "halves born off screen go at once";
}

// Both stand at x 300 with gap centres 100 apart, so they overlap. The wide one must go along with
// its two bodies, and the normal one must stay.
TEST_F(course, a_normal_wall_removes_a_wide_gap_wall_it_overlaps) {
    h.w().create<cano2>(300, 300);
    h.w().create<cano>(300, 400);
    h.frame();
    EXPECT_EQ(h.count<cano2>(), 0);
    EXPECT_EQ(h.count<bcolisao3>() + h.count<bcolisao4>(), 0);
    EXPECT_EQ(h.count<cano>(), 1);
}

TEST_F(course, wide_gap_walls_look_faintly_blue) {
    h.w().create<cano>(300, 300);
    h.w().create<cano2>(100, 300);
    h.host().record_draws(true);
    h.frame();
    const auto plain = draws_of<image_op>(h, "cano");
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].colour, white);
    // A wide wall is drawn twice in the same place: first plain and opaque, then again in blue at
    // a tenth of full strength, which gives the tint. The order matters, as the opaque image would
    // hide a tint drawn before it.
    const auto wide = draws_of<image_op>(h, "cano2");
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(wide[0].colour, white);
    EXPECT_EQ(wide[0].alpha, 1);
    EXPECT_EQ(wide[1].colour, blue);
    EXPECT_DOUBLE_EQ(wide[1].alpha, 0.1);
    EXPECT_EQ(wide[1].x, wide[0].x);
}

} // namespace
} // namespace sky::test
