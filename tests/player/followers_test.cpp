// The anchor and the echo ring that sit on player one's current body.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "player/crash_support.hpp"
#include "player/dummyp1.hpp"
#include "player/eco.hpp"
#include "player/escudo.hpp"
#include "player/glow.hpp"

namespace sky::test {
namespace {

// Where the current body is; the frozen body is not one a follower takes.
const entity* current_body(game_harness& h) {
    if (zupo_sm* s = h.first<zupo_sm>()) return s;
    if (zupo_morreu* m = h.first<zupo_morreu>()) return m;
    if (zupo_bateu* b = h.first<zupo_bateu>()) return b;
    return h.first<zupo>();
}

TEST(followers, every_anchor_sits_on_the_body_through_a_crash_and_a_return) {
    game_harness h;
    start_level_flight(h);
    h.g().vida = 1;
    send_wall_at<cano>(h, 350, 700);
    ASSERT_EQ(h.count<dummyp1>(), 1);
    int frames_with_two = 0;
    for (int f = 0; f < 100; ++f) {
        h.frame();
        const entity* body = current_body(h);
        ASSERT_NE(body, nullptr);
        for (dummyp1* d : h.w().all<dummyp1>()) {
            EXPECT_EQ(d->x, body->x) << "frame " << f << " on " << body->kind().name;
            EXPECT_EQ(d->y, body->y) << "frame " << f << " on " << body->kind().name;
        }
        frames_with_two += h.count<dummyp1>() == 2;
    }
    EXPECT_GT(frames_with_two, 0) << "the returned flyer brings a second anchor, and both stay";
    EXPECT_EQ(h.count<dummyp1>(), 2);
}

TEST(followers, the_anchor_leaves_a_still_flyer_and_a_frozen_body_alone) {
    game_harness h;
    zupo& z = start_level_flight(h);
    dummyp1& d = *h.first<dummyp1>();
    h.g().podemover = 0; // the world stands still with the flyer there
    z.x = 100;
    z.y = 200;
    h.frame();
    EXPECT_EQ(d.x, 240);
    h.g().podemover = 1;
    h.frame();
    EXPECT_EQ(d.x, 100);
    EXPECT_EQ(d.y, 200);
    h.w().destroy(z);
    h.frame(); // the removal left a dead body; let the anchor take it
    for (zupo_morreu* m : h.w().all<zupo_morreu>())
        h.w().destroy(*m);
    h.w().create<zupo_neutro>(50, 60);
    const double ax = d.x, ay = d.y;
    h.frame();
    EXPECT_EQ(d.x, ax);
    EXPECT_EQ(d.y, ay);
}

// Several bodies at once: each follower ends on the last of its own order
// that exists. The anchor and the glow try flyer, spinning, dead, re-entering
// body and leave a still flyer alone; the shield tries the re-entering body
// before the crash bodies and takes the flyer even while the world stands.
TEST(followers, each_follower_ends_on_the_last_body_of_its_own_order) {
    struct order_case {
        const char* name;
        bool moving;
        bool bateu, morreu, sm;
        std::string_view anchor; // empty: it stays where it was
        std::string_view shield;
    };
    const order_case cases[] = {
        {"still flyer alone", false, false, false, false, "", "zupo"},
        {"moving flyer alone", true, false, false, false, "zupo", "zupo"},
        {"spinning and re-entering", true, true, false, true, "zupo_sm", "zupo_bateu"},
        {"every body, world still", false, true, true, true, "zupo_sm", "zupo_morreu"},
    };
    for (const order_case& c : cases) {
        SCOPED_TRACE(c.name);
        game_harness h;
        start_level_flight(h);
        h.g().umescudoporpartida = 1;
        h.w().create<escudo>(0, 0);
        if (c.bateu) h.w().create<zupo_bateu>(300, 300);
        if (c.morreu) h.w().create<zupo_morreu>(150, 500);
        if (c.sm) h.w().create<zupo_sm>(60, 600);
        h.g().podemover = c.moving ? 1 : 0;
        std::vector<entity*> anchors;
        for (dummyp1* d : h.w().all<dummyp1>())
            anchors.push_back(d);
        anchors.push_back(h.first<glow>());
        entity* shield = h.first<escudo>();
        ASSERT_NE(shield, nullptr);
        for (entity* e : anchors)
            e->x = e->y = 5;
        shield->x = shield->y = 5;
        h.frame();
        const auto body = [&](std::string_view kind) -> const entity* {
            for (const entity* e : h.w().everything())
                if (e->kind().name == kind) return e;
            return nullptr;
        };
        for (const entity* e : anchors) {
            const entity* b = c.anchor.empty() ? nullptr : body(c.anchor);
            ASSERT_TRUE(c.anchor.empty() || b) << c.anchor;
            EXPECT_EQ(e->x, b ? b->x : 5) << e->kind().name;
            EXPECT_EQ(e->y, b ? b->y : 5) << e->kind().name;
        }
        const entity* s = body(c.shield);
        ASSERT_NE(s, nullptr) << c.shield;
        EXPECT_EQ(shield->x, s->x);
        EXPECT_EQ(shield->y, s->y);
    }
}

TEST(followers, the_echo_ring_grows_and_fades_and_never_shows_below_zero) {
    game_harness h;
    start_level_flight(h);
    h.host().record_draws(true);
    eco& e = h.w().create<eco>(240, 400);
    std::vector<double> alphas, scales;
    for (int step = 1; step <= 10; ++step) {
        h.frame();
        ASSERT_EQ(h.count<eco>(), 1) << step;
        const auto d = draws_of<image_op>(h, "eco");
        ASSERT_EQ(d.size(), 1u);
        alphas.push_back(d[0].alpha);
        scales.push_back(d[0].xscale);
        EXPECT_EQ(d[0].xscale, d[0].yscale);
        EXPECT_EQ(d[0].angle, 0);
        EXPECT_NEAR(e.j, 1 + 0.4 * step, 1e-9);
    }
    EXPECT_NEAR(alphas.front(), 0.9, 1e-9);
    EXPECT_NEAR(scales.back(), 5, 1e-9);
    for (const double a : alphas)
        EXPECT_GE(a, 0);
    h.frame();
    EXPECT_EQ(h.count<eco>(), 0) << "gone in its eleventh step";
    EXPECT_TRUE(draws_of<image_op>(h, "eco").empty());
}

TEST(followers, in_play_the_ring_is_put_on_the_flyer_then_moves_left_with_the_world) {
    game_harness h;
    zupo& z = start_level_flight(h);
    eco& e = h.w().create<eco>(0, 0);
    h.frame();
    EXPECT_EQ(e.x, z.x - 6);
    EXPECT_EQ(e.y, z.y);
}

TEST(followers, while_the_world_stands_the_ring_stays_off_the_flyer_but_takes_a_crash_body) {
    game_harness h;
    zupo& z = start_level_flight(h);
    h.g().podemover = 0;
    eco& e = h.w().create<eco>(10, 20);
    h.frame();
    EXPECT_EQ(e.x, 10) << "neither put on the still flyer nor moved sideways";
    EXPECT_EQ(e.y, 20);
    // A spinning body: the ring takes its place at the start of the frame,
    // and the body then moves on without it.
    h.w().destroy(z);
    h.frame();
    ASSERT_EQ(h.count<zupo_morreu>(), 1);
    zupo_morreu& m = *h.first<zupo_morreu>();
    const double mx = m.x, my = m.y;
    h.frame();
    EXPECT_EQ(e.x, mx);
    EXPECT_EQ(e.y, my);
}

} // namespace
} // namespace sky::test
