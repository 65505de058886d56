// Motion, collisions, queries and restarts of the runtime.
#include <gtest/gtest.h>

#include "platform/runtime/numeric.hpp"
#include "runtime_fixture.hpp"

namespace sky::test {
namespace {

// Has no reactions of its own, so whatever moves it or turns its frames is the runtime's doing.
struct mover final : entity {
    static constexpr std::string_view kind_name = "mover";
    static constexpr std::string_view image_name = "block";
};

// Speeds change before the position does, so a frame moves by its new speed. The slide from -40
// with friction 2 moves 38, 36 and so on down to 0, which adds up to 380; the flap from -12 moves
// 11.2 first and sums to 15 * 12 - 0.8 * 120 = 84.
TEST(motion, friction_then_gravity_then_position) {
    const struct {
        const char* name;
        double hspeed, vspeed, gravity, friction;
        int frames;
        double x, y, hspeed_after, vspeed_after;
    } cases[] = {
        // a label sliding in at -40 with friction 2 rests after 20 frames, 380 further on
        {"slide to rest", -40, 0, 0, 2, 20, 500 - 380, 400, 0, 0},
        {"stays at rest", -40, 0, 0, 2, 30, 500 - 380, 400, 0, 0},
        // a flap from rest: -12 with 0.8 down rises 84 over 15 frames, then falls
        {"flap apex", 0, -12, 0.8, 0, 15, 500, 400 - 84, 0, 0},
        {"flap falls", 0, -12, 0.8, 0, 16, 500, 400 - 84 + 0.8, 0, 0.8},
        {"wall at 6 left", -6, 0, 0, 0, 50, 500 - 300, 400, -6, 0},
        // both: friction takes 1 off the speed of 10, then gravity adds 1 down
        {"friction before gravity", 10, 0, 1, 1, 1, 509, 401, 9, 1},
        // friction would stop a body at rest, but gravity comes after it
        {"resting under friction still falls", 0, 0, 0.8, 2, 3, 500, 400 + 3 * 0.8, 0, 0.8},
    };
    // Each row gets a fresh world, so no speed or position carries over from the row before.
    for (const auto& c : cases) {
        bare_world bw;
        auto& m = bw.w.create<mover>(500, 400);
        m.hspeed = c.hspeed;
        m.vspeed = c.vspeed;
        m.gravity = c.gravity;
        m.friction = c.friction;
        for (int f = 0; f < c.frames; ++f)
            bw.frame();
        // Adding 0.8 again and again gathers rounding error, so the results are compared within a
        // small tolerance.
        EXPECT_NEAR(m.x, c.x, 1e-9) << c.name;
        EXPECT_NEAR(m.y, c.y, 1e-9) << c.name;
        EXPECT_NEAR(m.hspeed, c.hspeed_after, 1e-9) << c.name;
        EXPECT_NEAR(m.vspeed, c.vspeed_after, 1e-9) << c.name;
        // Gravity straight down never pushes sideways, not even by 1e-16.
        if (c.hspeed == 0) {
            EXPECT_EQ(m.x, 500) << c.name;
        }
    }
}

// Angles are in degrees, counter-clockwise from the right. The comparisons are exact on purpose:
// the cosine of 90 degrees computed in doubles comes out near 6e-17, and that remainder must not
// reach hspeed.
TEST(motion, direction_and_speed) {
    bare_world bw;
    auto& m = bw.w.create<mover>(520, 300);
    m.set_motion(180, 6);
    EXPECT_EQ(m.hspeed, -6);
    EXPECT_EQ(m.vspeed, 0);
    m.set_motion(90, 10); // straight up is negative y
    EXPECT_EQ(m.hspeed, 0);
    EXPECT_EQ(m.vspeed, -10);
}

// Keeps the ids of what it hit in the order the reactions ran, so tests can check both the number
// and the order.
struct hitter final : entity {
    static constexpr std::string_view kind_name = "hitter";
    static constexpr std::string_view image_name = "block";
    std::vector<std::int64_t> hits;
    bool die_on_first = false;
    void collide(world& w, entity& other) override {
        hits.push_back(other.id());
        // Destroys itself inside its own reaction, while other overlaps may still be waiting for
        // their turn.
        if (die_on_first) w.destroy(*this);
    }
};
struct target final : entity {
    static constexpr std::string_view kind_name = "target";
    static constexpr std::string_view image_name = "block";
};
struct bystander final : entity {
    static constexpr std::string_view kind_name = "bystander";
    static constexpr std::string_view image_name = "block";
};

// Declared ahead because the rules below name these kinds before they are defined.
struct successor;
struct changer;
// The test kinds' rows of the collision table.
void collision_rules(bare_world& bw) {
    // The first kind is the one whose collide runs and the rest are what it reacts to, in that
    // order. Bystander stands before target here, and the list order test relies on it.
    bw.rules.row<hitter, bystander, target>();
    bw.rules.row<successor, target>();
    bw.rules.row<changer, target>();
}

// A block is 10 wide with its origin at 5, so the hitter at 100 covers 95 to 105. The target at
// 109 starts at 104 and overlaps; the one at 110 starts at 105 and only touches.
TEST(collisions, once_per_overlapping_entity_of_a_listed_kind_in_list_order) {
    bare_world bw;
    collision_rules(bw);
    auto& h = bw.w.create<hitter>(100, 100);
    auto& t1 = bw.w.create<target>(109, 100); // overlaps by 1
    bw.w.create<target>(110, 100);            // edges touch: no overlap
    // Overlaps from above, covering y 90 to 100, and comes after t1 because it was made later.
    auto& t3 = bw.w.create<target>(100, 95);
    auto& b = bw.w.create<bystander>(100, 100); // listed first, made last
    bw.w.create<hitter>(300, 300);              // a hitter is not a listed kind
    bw.frame();
    EXPECT_EQ(h.hits, (std::vector<std::int64_t>{b.id(), t1.id(), t3.id()}));
}

TEST(collisions, masks_scale_with_the_image_and_a_destroyed_entity_stops_colliding) {
    bare_world bw;
    collision_rules(bw);
    auto& h = bw.w.create<hitter>(100, 100);
    // Covers x 113 to 123, clear of the hitter's right edge at 105 until the hitter is stretched.
    auto& far = bw.w.create<target>(118, 100);
    bw.frame();
    EXPECT_TRUE(h.hits.empty());
    h.image_xscale = 3; // half width 15: reaches x 115, the target starts at 113
    bw.frame();
    EXPECT_EQ(h.hits, std::vector<std::int64_t>{far.id()});
    ASSERT_TRUE(h.bbox());
    EXPECT_EQ(h.bbox()->left, 85);
    EXPECT_EQ(h.bbox()->right, 115);

    h.hits.clear();
    h.die_on_first = true;
    // The hitter is still three times as wide, so it now overlaps both this target and the far
    // one. One recorded hit shows that its destruction in the first reaction stopped the second.
    bw.w.create<target>(100, 100);
    bw.host().step_frame(); // looked at before the frame ends and frees it
    EXPECT_EQ(h.hits.size(), 1u) << "nothing reaches an entity after its destruction";
    bw.host().finish_frame();
}

struct successor final : entity {
    static constexpr std::string_view kind_name = "successor";
    static constexpr std::string_view image_name = "block";
    int hits = 0;
    void collide(world&, entity&) override { ++hits; }
};
// Destroys itself at the first hit, so one target yields one successor, and keeps a pointer to it
// for the test to follow.
struct changer final : entity {
    static constexpr std::string_view kind_name = "changer";
    static constexpr std::string_view image_name = "block";
    successor* next = nullptr;
    void collide(world& w, entity&) override {
        // A crashing body hands over to its next state at the same place.
        next = &w.create<successor>(x, y);
        w.destroy(*this);
    }
};

TEST(collisions, a_body_made_by_a_collision_reaction_collides_in_the_same_frame) {
    bare_world bw;
    collision_rules(bw);
    auto& c = bw.w.create<changer>(100, 100);
    bw.w.create<target>(100, 100);
    // The frame is left unfinished so that c, already destroyed, can still be read for its next
    // pointer.
    bw.host().step_frame();
    ASSERT_NE(c.next, nullptr);
    // Exactly 1: the new body meets the target in the frame that made it, and does so only once.
    EXPECT_EQ(c.next->hits, 1);
}

TEST(collisions, an_image_without_a_mask_never_collides) {
    bare_world bw;
    collision_rules(bw);
    auto& h = bw.w.create<hitter>(100, 100);
    auto& t = bw.w.create<target>(100, 100);
    // Both stand on the same spot and the rules list the pair, so the maskless picture is the only
    // thing that can prevent the hit.
    t.set_sprite(bw.table.find("picture"));
    bw.frame();
    EXPECT_TRUE(h.hits.empty());
    EXPECT_FALSE(t.bbox());
}

TEST(queries, exists_count_first_and_all_in_creation_order) {
    bare_world bw;
    collision_rules(bw);
    EXPECT_FALSE(bw.w.exists<target>());
    auto& a = bw.w.create<target>(0, 0);
    auto& b = bw.w.create<target>(0, 0);
    // Another kind made in between must not show up in the target counts or lists.
    bw.w.create<mover>(0, 0);
    auto& c = bw.w.create<target>(0, 0);
    EXPECT_EQ(bw.w.count<target>(), 3);
    EXPECT_EQ(bw.w.first<target>(), &a);
    // The destroyed entity drops out of first and all at once, without waiting for the frame to
    // end.
    bw.w.destroy(a);
    EXPECT_EQ(bw.w.first<target>(), &b);
    EXPECT_EQ(bw.w.all<target>(), (std::vector<target*>{&b, &c}));
    bw.frame();
    EXPECT_EQ(bw.w.count<target>(), 2);
    EXPECT_LT(b.id(), c.id());
}

TEST(animation, the_frame_index_runs_at_its_own_speed_and_wraps) {
    bare_world bw;
    collision_rules(bw);
    auto& m = bw.w.create<mover>(0, 0);
    m.set_sprite(bw.table.find("strip")); // 4 frames at 0.5
    for (int f = 0; f < 9; ++f)
        bw.frame();
    // Nine frames at 0.5 reach 4.5, and taking off the 4 frames of the strip leaves 0.5; the
    // fraction survives the wrap.
    EXPECT_DOUBLE_EQ(m.image_index, 0.5); // 4.5 wrapped
}

// A game with a counter, to see start-up and the screen run again.
struct counting_state final : world_state_of<counting_state> {
    // The counters live in the world's state, which both kinds of restart leave in place, so they
    // add up over the whole test.
    int start_ups = 0, screens = 0;
    void fields(field_sink&) const override {}
};
struct fragile final : entity {
    static constexpr std::string_view kind_name = "fragile";
    // Static because the entities are gone by the time the count is read.
    static int removals;
    void destroy(world&) override { ++removals; }
};
int fragile::removals = 0;
// Quits in its step and counts end steps, which shows whether the rest of that frame still runs.
struct quitter final : entity {
    static constexpr std::string_view kind_name = "quitter";
    int ends = 0;
    void step(world& w) override { w.quit(); }
    void end_step(world&) override { ++ends; }
};
// Every screen entry makes one fragile, so finding exactly one after a restart means the old
// screen's entity was dropped and the hook ran once.
struct counting_hooks final : game_hooks {
    void start_up(world& w) override { ++w.state<counting_state>().start_ups; }
    void enter_screen(world& w) override {
        ++w.state<counting_state>().screens;
        w.create<fragile>(0, 0);
    }
};

TEST(screens, restarts_and_quit_take_effect_at_the_end_of_the_frame) {
    sprite_table table{test_sprites};
    counting_hooks hooks;
    world w{table, services{}, std::make_unique<counting_state>(), &hooks, rng(1)};
    auto& st = w.state<counting_state>();
    // Booting runs the start-up hook and then enters the first screen, so both counters stand at 1
    // before any frame.
    world_host(w).boot();
    EXPECT_EQ(st.start_ups, 1);
    EXPECT_EQ(st.screens, 1);
    // Kept to check identity: a restart that came too early would put a different entity here. It
    // is compared only before finish_frame, which drops the entity.
    fragile* before = w.first<fragile>();
    // The count is shared by all fragile entities, so it starts from zero here to cover only the
    // restart that follows.
    fragile::removals = 0;

    w.restart_screen();
    // Stepping and finishing separately gives the test a point to look at the world between the
    // reactions and the restart.
    world_host(w).step_frame();
    EXPECT_EQ(w.first<fragile>(), before) << "nothing changes before the frame ends";
    world_host(w).finish_frame();
    EXPECT_EQ(st.start_ups, 1);
    EXPECT_EQ(st.screens, 2);
    EXPECT_EQ(w.count<fragile>(), 1);
    EXPECT_EQ(fragile::removals, 0) << "leaving the screen runs no removal reactions";

    fragile* screen_two = w.first<fragile>();
    // Unlike restart_screen, this runs the start-up hook again as well as entering the screen.
    w.restart_game();
    world_host(w).step_frame();
    EXPECT_EQ(st.start_ups, 1) << "nor before a whole restart";
    EXPECT_EQ(w.first<fragile>(), screen_two);
    world_host(w).finish_frame();
    EXPECT_EQ(st.start_ups, 2);
    EXPECT_EQ(st.screens, 3);

    // Quitting in a reaction: the frame runs on to its end, and a restart
    // asked for in it never comes.
    auto& q = w.create<quitter>(0, 0);
    // Asked for before the step in which the quitter quits, so the later quit has to cancel a
    // restart already waiting.
    w.restart_screen();
    world_host(w).step_frame();
    EXPECT_TRUE(w.quitting());
    EXPECT_EQ(q.ends, 1) << "the end step after the quit still runs";
    world_host(w).finish_frame();
    EXPECT_EQ(st.screens, 3) << "quitting drops the restart";
    // A restart would have cleared the screen, so the quitter still being there confirms that none
    // took place.
    EXPECT_EQ(w.first<quitter>(), &q);
}

TEST(numbers, tolerant_comparisons) {
    // 0.1 has no exact binary form, so ten subtractions from 1 leave a tiny remainder instead of
    // 0.
    double v = 1;
    for (int i = 0; i < 10; ++i)
        v -= 0.1;
    EXPECT_NE(v, 0.0) << "the remainder this guards against";
    EXPECT_TRUE(eq(v, 0));
    EXPECT_TRUE(le(v, 0));
    EXPECT_TRUE(ge(v, 0));
    // Within the tolerance the strict comparisons must be false, or a value could be equal to and
    // above zero at once.
    EXPECT_FALSE(lt(v, 0));
    EXPECT_FALSE(gt(v, 0));
    // A difference of 0.001 is well outside the tolerance and still counts as real.
    EXPECT_TRUE(lt(0, 0.001));
    EXPECT_TRUE(ne(0, 0.001));
}

// irandom includes its upper bound while random stops short of it, and the fixed seed makes the
// draws the same on every run.
TEST(numbers, random_whole_numbers_cover_both_ends_and_a_seed_repeats) {
    rng r(42);
    bool low = false, high = false;
    // 4000 draws over the 331 values from 0 to 330 make missing either end very unlikely.
    for (int i = 0; i < 4000; ++i) {
        const double v = r.irandom(330);
        ASSERT_EQ(v, std::floor(v));
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 330);
        low |= v == 0;
        high |= v == 330;
        const double f = r.random(2);
        ASSERT_GE(f, 0);
        ASSERT_LT(f, 2);
    }
    EXPECT_TRUE(low && high);
    // With a bound of zero the only value left is 0.
    EXPECT_EQ(r.irandom(0), 0);

    // Two generators with the same seed must stay in step even after a reseed from the clock, so a
    // seeded run can be repeated.
    rng a(9), b(9);
    a.reseed_from_clock();
    b.reseed_from_clock();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(a.next(), b.next()) << "a seeded reseed repeats";
    rng c(10);
    c.reseed_from_clock();
    EXPECT_NE(a.next(), c.next());
}

TEST(views, play_and_screen_map_both_ways_through_a_turned_view) {
    view v;
    v.source = {0, 0, 800, 480}; // a landscape slice of the play area...
    v.port = {0, 0, 480, 400};   // ...turned a quarter onto the top half
    v.angle = 90;
    v.visible = true;
    // The middle of the source lands in the middle of the port whatever the angle, so this checks
    // placement but not the turn.
    const point centre = view_to_screen(v, {400, 240});
    EXPECT_NEAR(centre.x, 240, 1e-9);
    EXPECT_NEAR(centre.y, 200, 1e-9);
    // Two corners and an off-centre point catch swapped axes or a wrong sign between the two
    // mappings, which the centre alone would hide.
    for (point p : {point{0, 0}, point{800, 480}, point{123, 45}}) {
        const point s = view_to_screen(v, p);
        const point back = screen_to_view(v, s);
        EXPECT_NEAR(back.x, p.x, 1e-9);
        EXPECT_NEAR(back.y, p.y, 1e-9);
    }
    view_set set;
    EXPECT_NEAR(screen_to_play(set, {10, 20}).x, 10, 1e-12) << "views off: unchanged";
    set.enabled = true;
    set.views[0] = v;
    // With views on, the point is taken back through the turned view to the 400, 240 it came from.
    const point through = screen_to_play(set, centre);
    EXPECT_NEAR(through.x, 400, 1e-9);
    EXPECT_NEAR(through.y, 240, 1e-9);
}

} // namespace
} // namespace sky::test
