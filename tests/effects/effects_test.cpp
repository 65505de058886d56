// The short-lived effects: the crash spark and its particles, the flap puff,
// the trajectory mark and the floor crack with its companion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "effects/particle1.hpp"
#include "effects/particle2.hpp"
#include "effects/rachaduraauxp1.hpp"
#include "effects/rachaduraauxp2.hpp"
#include "effects/rachadurap1.hpp"
#include "effects/rachadurap2.hpp"
#include "effects/rastro.hpp"
#include "effects/spark.hpp"
#include "effects/sparkp2.hpp"
#include "modes/acaboupvp.hpp"
#include "support/drawn_box.hpp"
#include "support/scenario.hpp"

namespace sky::test {
namespace {

// A world on the title, with nothing of ours in it yet.
class effects : public ::testing::Test {
  protected:
    effects() { show_title(h); }
    // With both views on, an entity that isn't tied to one half is drawn once per view, so the log
    // shows which half each image went to.
    void split_views() {
        h.w().views().enabled = true;
        h.w().views().views[0].visible = true;
        h.w().views().views[1].visible = true;
    }
    // Gives one entry per draw, in draw order and without merging repeats, so {0, 1} means exactly
    // one draw in view 0 followed by one in view 1.
    std::vector<int> views_drawing(std::string_view image) {
        std::vector<int> out;
        for (const auto& d : draws_of<image_op>(h, image))
            out.push_back(d.view);
        return out;
    }
    game_harness h;
};

TEST_F(effects, a_spark_fades_and_grows_over_ten_steps_and_goes_in_its_eleventh) {
    h.host().record_draws(true);
    spark& s = h.w().create<spark>(100, 300);
    // Counted before any frame has run, so the spark has to throw its particles while it is being
    // created.
    EXPECT_EQ(h.count<particle1>(), 15);
    for (int step = 1; step <= 10; ++step) {
        h.frame();
        // The count is asserted before s is read, because s refers to an entity the world owns and
        // frees. It is not touched after the eleventh frame for the same reason.
        ASSERT_EQ(h.count<spark>(), 1) << "step " << step;
        // After step 3, for example, i is 0.7 and j is 1.3. Repeated steps of 0.1 pick up rounding
        // errors, hence the tolerance. At step 10 the fade is down to about 0 while the spark
        // still exists.
        EXPECT_NEAR(s.i, 1 - 0.1 * step, 1e-9);
        EXPECT_NEAR(s.j, 1 + 0.1 * step, 1e-9);
        const auto d = draws_of<image_op>(h, "spark");
        ASSERT_EQ(d.size(), 1u);
        EXPECT_NEAR(d[0].alpha, s.i, 1e-9);
        EXPECT_NEAR(d[0].xscale, s.j, 1e-9);
        EXPECT_NEAR(d[0].yscale, s.j, 1e-9);
        EXPECT_EQ(d[0].x, 100);
        EXPECT_EQ(d[0].y, 300);
    }
    h.frame();
    EXPECT_EQ(h.count<spark>(), 0);
    EXPECT_TRUE(draws_of<image_op>(h, "spark").empty());
}

// A spark makes the marker only when the world holds none, whichever player's spark came first.
TEST_F(effects, only_the_first_spark_of_a_screen_leaves_the_match_over_marker) {
    EXPECT_EQ(h.count<acaboupvp>(), 0);
    h.w().create<spark>(100, 300);
    ASSERT_EQ(h.count<acaboupvp>(), 1);
    EXPECT_EQ(h.first<acaboupvp>()->x, 0);
    EXPECT_EQ(h.first<acaboupvp>()->y, 0);
    h.w().create<sparkp2>(200, 300);
    // Thirty frames outlast the eleven of a spark, so the marker is shown to stay after its spark
    // is gone and to hold back a later one.
    h.frames(30);
    h.w().create<spark>(300, 300);
    EXPECT_EQ(h.count<acaboupvp>(), 1);
    // The second player's spark makes the marker just the same.
    game_harness other;
    // A second world is needed because the marker already stands in the first.
    show_title(other);
    other.w().create<sparkp2>(100, 300);
    EXPECT_EQ(other.count<acaboupvp>(), 1);
    EXPECT_EQ(other.count<particle1>(), 15);
}

TEST_F(effects, each_spark_shows_in_its_own_half_and_its_particles_in_both) {
    split_views();
    h.host().record_draws(true);
    h.w().create<spark>(100, 300);
    h.w().create<sparkp2>(100, 300);
    h.frame();
    EXPECT_EQ(views_drawing("spark"), (std::vector<int>{0, 1}))
        << "the spark in view 0, the second player's in view 1";
    int in_view0 = 0, in_view1 = 0;
    // Two sparks throw 15 particles each, and each particle is drawn once per view, which makes 30
    // in either half. Both image names count, since a crash particle may wear either look.
    for (const auto& d : draws_of<image_op>(h))
        if (d.sprite->name == "particle1" || d.sprite->name == "particle2")
            (d.view == 0 ? in_view0 : in_view1) += 1;
    EXPECT_EQ(in_view0, 30);
    EXPECT_EQ(in_view1, 30);
}

// Forty sparks of 15 particles give 600 draws, enough to reach both ends of the size range.
TEST_F(effects, crash_particles_start_in_their_ranges_and_live_at_most_20_frames) {
    struct born {
        double itamanho, j, hspeed, vspeed;
    };
    // The birth values are copied because the motion of the particles themselves is zeroed further
    // down.
    std::vector<born> seen;
    std::vector<particle1*> all;
    for (int n = 0; n < 40; ++n)
        h.w().create<spark>(240, 400);
    for (particle1* p : h.w().all<particle1>()) {
        seen.push_back({p->itamanho, p->j, p->hspeed, p->vspeed});
        all.push_back(p);
    }
    ASSERT_EQ(seen.size(), 600u);
    bool both_looks = false, small = false, big = false;
    for (const born& b : seen) {
        EXPECT_GE(b.itamanho, 0.5);
        EXPECT_LT(b.itamanho, 2.5);
        EXPECT_TRUE(b.j == 0 || b.j == 1);
        EXPECT_EQ(b.hspeed, std::floor(b.hspeed)) << "whole speeds";
        EXPECT_GE(b.hspeed, -15);
        EXPECT_LE(b.hspeed, 25);
        EXPECT_GE(b.vspeed, -65);
        EXPECT_LE(b.vspeed, -15);
        both_looks |= b.j == 1;
        small |= b.itamanho < 1;
        big |= b.itamanho > 2;
    }
    EXPECT_TRUE(both_looks && small && big) << "the draws cover the ranges";
    EXPECT_EQ(all[0]->image_xscale, all[0]->itamanho);
    EXPECT_EQ(all[0]->image_yscale, all[0]->itamanho);
    EXPECT_EQ(all[0]->gravity, 0.4);
    EXPECT_EQ(all[0]->gravity_direction, 270);
    // Leaving the play area also removes a particle, so without this some would go early and the
    // count after 19 frames would fall short.
    for (particle1* p : all)
        p->hspeed = p->vspeed = p->gravity = 0; // only the alarm ends them

    h.frames(19);
    EXPECT_EQ(h.count<particle1>(), 600) << "none goes before its alarm";
    h.frame();
    EXPECT_EQ(h.count<particle1>(), 0) << "all go in their 20th frame";
}

TEST_F(effects, a_crash_particle_that_leaves_the_play_area_goes_at_once) {
    h.w().create<spark>(240, 400);
    for (particle1* p : h.w().all<particle1>()) {
        // One move of 25 takes it from 478 to 503, beyond the 480-wide screen. Vertical speed and
        // gravity are zeroed so that only the right edge can be the reason it goes.
        p->x = 478; // at the right edge, thrown right
        p->hspeed = 25;
        p->vspeed = 0;
        p->gravity = 0;
    }
    h.frame();
    EXPECT_EQ(h.count<particle1>(), 0);
}

TEST_F(effects, a_crash_particle_shows_one_of_its_two_looks_at_its_size) {
    h.host().record_draws(true);
    h.w().create<spark>(240, 400);
    int puffs = 0, own = 0;
    // A frame has to run before the log holds any particle, and the positions compared below are
    // those after that frame's move.
    h.frame();
    // A particle with j of 1 borrows the flap puff's image, and the others use their own.
    for (particle1* p : h.w().all<particle1>())
        (p->j == 1 ? puffs : own) += 1;
    const auto a = draws_of<image_op>(h, "particle1");
    const auto b = draws_of<image_op>(h, "particle2");
    EXPECT_EQ(static_cast<int>(a.size()), own);
    EXPECT_EQ(static_cast<int>(b.size()), puffs);
    // Position, both scales, full alpha and the first frame must match in a single draw, so one
    // particle's place can't be paired with another's size.
    for (particle1* p : h.w().all<particle1>()) {
        bool found = false;
        for (const auto& d : p->j == 1 ? b : a)
            found |= d.x == p->x && d.y == p->y && d.xscale == p->itamanho &&
                     d.yscale == p->itamanho && d.alpha == 1 && d.frame == 0;
        EXPECT_TRUE(found);
    }
}

TEST_F(effects, a_flap_puff_fades_and_goes_in_its_tenth_step_despite_the_remainder) {
    h.host().record_draws(true);
    particle2& p = h.w().create<particle2>(240, 400);
    EXPECT_EQ(p.gravity, 0.2);
    p.hspeed = p.vspeed = p.gravity = 0; // only the fade ends it
    // The test subtracts 0.1 in the same way as the puff, so both gather the same rounding error
    // and can be compared exactly.
    double i = 1;
    for (int step = 1; step <= 9; ++step) {
        h.frame();
        i -= 0.1;
        ASSERT_EQ(h.count<particle2>(), 1) << "step " << step;
        EXPECT_EQ(p.i, i);
        const auto d = draws_of<image_op>(h, "particle2");
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].alpha, p.i);
    }
    i -= 0.1;
    // About 1.4e-16 is left above 0 after the tenth step. A puff that waited for i to reach 0 or
    // less would live one step longer, so the removal has to allow for this remainder.
    ASSERT_NE(i, 0.0) << "ten tenths off 1 are not exactly 0 in doubles";
    h.frame();
    EXPECT_EQ(h.count<particle2>(), 0);
}

// No frame runs between creating the puffs and reading them, so these are birth speeds, not yet
// changed by gravity.
TEST_F(effects, flap_puffs_spread_over_their_whole_speed_ranges) {
    // The starting values lie outside the ranges, so the first puff replaces all four of them.
    double min_h = 99, max_h = -99, min_v = 99, max_v = -99;
    for (int n = 0; n < 300; ++n) {
        particle2& p = h.w().create<particle2>(240, 400);
        min_h = std::min(min_h, p.hspeed);
        max_h = std::max(max_h, p.hspeed);
        min_v = std::min(min_v, p.vspeed);
        max_v = std::max(max_v, p.vspeed);
    }
    EXPECT_EQ(min_h, -10);
    EXPECT_EQ(max_h, 10);
    EXPECT_EQ(min_v, -16);
    EXPECT_EQ(max_v, -8);
}

TEST_F(effects, a_flap_puff_that_leaves_the_play_area_goes_at_once) {
    // Already above the top edge at 0, it is carried further up by its speed of -8, and one step
    // is enough to put it wholly outside.
    particle2& p = h.w().create<particle2>(240, -30);
    p.vspeed = -8;
    h.frame();
    EXPECT_EQ(h.count<particle2>(), 0);
}

TEST_F(effects, flap_puffs_never_cover_the_character_in_any_frame_after_a_tap) {
    h.host().record_draws(true);
    start_game(h);
    int puffs_seen = 0, over_the_body = 0;
    // Eighty frames end before a wall can interfere: the first appears at x 514 in frame 49 and is
    // still at about 328 by frame 80, well right of the character at 240.
    for (int f = 1; f <= 80; ++f) {
        ASSERT_TRUE(h.first<zupo>()) << "frame " << f << ": the flight ended";
        // Positive vspeed is downward, so a tap comes only when the character is low and falling.
        // That keeps it in the air and makes fresh puffs again and again.
        if (h.first<zupo>()->y > 420 && h.first<zupo>()->vspeed > 0) h.tap(240, 300); // hover
        h.frame();
        const auto draws = draws_of<image_op>(h);
        // The log is in paint order, so an iterator before the body's means an image drawn earlier
        // and therefore underneath it.
        const auto body = std::find_if(draws.begin(), draws.end(), [](const image_op& d) {
            return d.sprite->name == "zupoanim";
        });
        ASSERT_NE(body, draws.end()) << "frame " << f;
        const area face = image_area(*body);
        for (auto d = draws.begin(); d != draws.end(); ++d) {
            if (d->sprite->name != "particle2") continue;
            ++puffs_seen;
            // A puff clear of the body may be drawn in any order; only one that overlaps it could
            // hide it.
            if (!overlap(image_area(*d), face)) continue;
            ++over_the_body;
            EXPECT_LT(d, body) << "frame " << f << ": a puff at (" << d->x << ", " << d->y
                               << ") is drawn over the character";
        }
    }
    // These two counts keep the test from passing on nothing: without puffs, or without overlaps,
    // the order check above would never run.
    EXPECT_GT(puffs_seen, 50);
    EXPECT_GT(over_the_body, 10) << "the puffs start on the character, so some overlap it";
}

TEST_F(effects, a_trajectory_mark_scrolls_only_while_the_world_moves_and_goes_off_screen) {
    // The mark gets no speed from the test; its 6 units per frame, from 100 to 94, come from the
    // world's scroll and stop with it.
    rastro& r = h.w().create<rastro>(100, 400);
    h.g().podemover = 0;
    h.frames(3);
    EXPECT_EQ(r.x, 100);
    h.g().podemover = 1;
    h.frame();
    EXPECT_EQ(r.x, 94);
    EXPECT_EQ(r.y, 400) << "no vertical motion";
    h.g().podemover = 0;
    h.frame();
    EXPECT_EQ(r.x, 94);
    h.g().podemover = 1;
    // The move of 6 takes it to -8, so its 8-wide image ends exactly at 0.
    r.x = -2; // its 8-wide image goes wholly off the left edge in this move
    h.frame();
    EXPECT_EQ(h.count<rastro>(), 0);
}

// Each player's crack creates its own companion at the same spot, and both appear only in that
// player's view.
TEST_F(effects, a_crack_brings_its_companion_and_shows_with_its_overlay_in_its_own_half) {
    split_views();
    h.host().record_draws(true);
    h.w().create<rachadurap1>(200, 700);
    h.w().create<rachadurap2>(300, 700);
    ASSERT_EQ(h.count<rachaduraauxp1>(), 1);
    ASSERT_EQ(h.count<rachaduraauxp2>(), 1);
    EXPECT_EQ(h.first<rachaduraauxp1>()->x, 200);
    EXPECT_EQ(h.first<rachaduraauxp1>()->y, 700);
    EXPECT_EQ(h.first<rachaduraauxp2>()->x, 300);
    // The world is set moving so that a crack which wrongly scrolled would have left x 200 after
    // five frames.
    h.g().podemover = 1;
    h.frames(5);
    EXPECT_EQ(h.first<rachadurap1>()->x, 200) << "cracks do not move";
    // One entry is expected although five frames have run, because the log holds only the latest
    // frame's draws.
    EXPECT_EQ(views_drawing("rachadurap1"), (std::vector<int>{0}));
    EXPECT_EQ(views_drawing("rachaduraauxp1"), (std::vector<int>{0}));
    EXPECT_EQ(views_drawing("rachadurap2"), (std::vector<int>{1}));
    EXPECT_EQ(views_drawing("rachaduraauxp2"), (std::vector<int>{1}));
    // Both cracks share this overlay image, so it appears once in each half.
    EXPECT_EQ(views_drawing("rachadura"), (std::vector<int>{0, 1}));
    // The overlay lies on its own crack, drawn right after it.
    const auto& d = h.host().log().draws;
    // Stopping one short of the end keeps d[k + 1] inside the log.
    for (std::size_t k = 0; k + 1 < d.size(); ++k)
        if (drawn_image(d[k]) == "rachadurap1") {
            // get_if gives null when the next draw is something other than an image, and the
            // ASSERT then stops before it is dereferenced.
            const auto* next = std::get_if<image_op>(&d[k + 1].op);
            ASSERT_TRUE(next) << "an image right after the crack";
            EXPECT_EQ(next->sprite->name, "rachadura");
            EXPECT_EQ(next->x, 200);
            EXPECT_EQ(next->y, 700);
        }
}

} // namespace
} // namespace sky::test
