// Crash and recovery: the spin-away and re-entry with a spare life, the walls
// it bursts and the ones that survive, and the dead body's fall and landing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/cdown.hpp"
#include "course/cup.hpp"
#include "course/piso.hpp"
#include "effects/rachaduraauxp1.hpp"
#include "effects/rachadurap1.hpp"
#include "effects/rastro.hpp"
#include "effects/spark.hpp"
#include "player/bomb.hpp"
#include "player/crash_support.hpp"
#include "player/eco.hpp"
#include "scoring/fimdejogo.hpp"

namespace sky::test {
namespace {

bool has_sound(const std::vector<std::string>& s, const std::string& name) {
    return std::find(s.begin(), s.end(), name) != s.end();
}

// Flies level into a wall whose upper body the flyer meets when the wall
// stands at x 290: one step further left than the spinning body's first place
// reaches, so that body touches the wall once and leaves one bomb on it.
class spare_life : public ::testing::Test {
  protected:
    void crash_with_spare_life() {
        start_level_flight(h);
        h.g().vida = 1;
        h.g().pontos = 7;
        hit = &send_wall_at<cano>(h, 350, 700);
        right = &send_wall_at<cano>(h, 510, 300); // right of the crash: never touched
        ASSERT_TRUE(h.until([&] { return h.count<zupo>() == 0; }, 20));
        ASSERT_EQ(hit->x, 290);
    }
    game_harness h;
    cano* hit = nullptr;
    cano* right = nullptr;
};

TEST_F(spare_life, the_body_spins_up_and_away_from_angle_0_and_flies_back_in) {
    h.host().record_draws(true);
    crash_with_spare_life();
    EXPECT_EQ(h.g().podemover, 0);
    EXPECT_TRUE(has_sound(h.last_sounds, "bateu"));
    EXPECT_FALSE(has_sound(h.last_sounds, "fall"));
    ASSERT_EQ(h.count<zupo_bateu>(), 1);
    EXPECT_EQ(h.count<zupo_morreu>(), 0);
    zupo_bateu& b = *h.first<zupo_bateu>();
    EXPECT_EQ(b.x, 240);
    EXPECT_DOUBLE_EQ(b.y, 388.8);
    EXPECT_EQ(b.i, 0) << "the spin starts upright whatever the tilt";
    const double crash_y = b.y;

    // Up and to the left: the climb ends 114 above the crash after 20 frames.
    for (int f = 1; f <= 20; ++f) {
        h.frame();
        ASSERT_EQ(p1_bodies(h), 1);
        EXPECT_EQ(b.i, 20 * f);
        EXPECT_EQ(b.x, 240 - 10 * f);
    }
    EXPECT_NEAR(b.vspeed, 0, 1e-9);
    EXPECT_NEAR(b.y, crash_y - 114, 1e-9);

    // Off the left edge it goes, and the spare life is spent on the way back.
    double last_x = b.x;
    ASSERT_TRUE(h.until(
        [&] {
            if (const zupo_bateu* still = h.first<zupo_bateu>()) last_x = still->x;
            return h.count<zupo_sm>() == 1;
        },
        20));
    EXPECT_EQ(h.count<zupo_bateu>(), 0);
    EXPECT_EQ(last_x, -30) << "the last place where part of its image was in sight";
    EXPECT_EQ(h.g().vida, 0);
    EXPECT_TRUE(has_sound(h.last_sounds, "zuposm"));
    zupo_sm& s = *h.first<zupo_sm>();
    EXPECT_EQ(s.x, -20);
    EXPECT_EQ(s.y, 400);
    for (int f = 1; f <= 26; ++f) {
        h.frame();
        ASSERT_EQ(h.count<zupo_sm>(), 1) << f;
        EXPECT_EQ(s.x, -20 + 10 * f);
        EXPECT_EQ(s.y, 400);
        EXPECT_EQ(h.g().podemover, 0);
    }
    // The 27th step gives back the flyer, which takes its own first step in
    // that same frame, and the world moves again.
    h.frame();
    EXPECT_EQ(h.count<zupo_sm>(), 0);
    ASSERT_EQ(h.count<zupo>(), 1);
    zupo& z = *h.first<zupo>();
    EXPECT_EQ(z.x, 240);
    EXPECT_DOUBLE_EQ(z.y, 400.8) << "made at 400, then one move under gravity";
    EXPECT_EQ(z.anim, 51) << "50, then its first step";
    EXPECT_EQ(z.sobe, 1);
    EXPECT_EQ(z.gravity, h.g().gravidade);
    EXPECT_EQ(z.gravity_direction, 270);
    EXPECT_EQ(h.g().eixo, -50) << "-90, then the rising tilt's first +40";
    EXPECT_EQ(h.g().podemover, 1);
    EXPECT_TRUE(has_sound(h.last_sounds, "bump"));
    ASSERT_EQ(h.count<eco>(), 1);
    EXPECT_EQ(h.first<eco>()->x, 240 - 6) << "put at 240, then moved with the world";
    EXPECT_EQ(h.first<eco>()->y, 400);
    EXPECT_EQ(h.g().pontos, 7) << "the score does not change on the way";
    EXPECT_EQ(h.g().vida, 0);
}

TEST_F(spare_life, the_return_takes_a_tap_at_once) {
    crash_with_spare_life();
    ASSERT_TRUE(h.until([&] { return h.count<zupo>() == 1; }, 80));
    zupo& z = *h.first<zupo>();
    z.gravity = 0;
    z.vspeed = 0;
    h.tap(240, 300);
    EXPECT_DOUBLE_EQ(z.vspeed, h.g().impulso + h.g().gravidade);
    EXPECT_EQ(z.anim, 1) << "the flap's 0, then the step";
}

TEST_F(spare_life, exactly_one_body_at_every_moment_through_the_whole_recovery) {
    crash_with_spare_life();
    for (int f = 0; f < 120; ++f) {
        ASSERT_EQ(p1_bodies(h), 1) << "frame " << f << " after the crash";
        h.frame();
    }
}

TEST_F(spare_life, the_touched_wall_bursts_when_the_return_begins_and_the_other_survives) {
    crash_with_spare_life();
    // The spinning body overlaps the wall in its crash frame and after its first move.
    EXPECT_EQ(h.count<bomb>(), 1);
    h.frames(2);
    ASSERT_EQ(h.count<bomb>(), 2);
    for (bomb* m : h.w().all<bomb>()) {
        EXPECT_EQ(m->x, 290);
        EXPECT_EQ(m->y, 700) << "on the wall's own position";
    }
    const double right_x = right->x;
    ASSERT_TRUE(h.until([&] { return h.count<zupo_sm>() == 1; }, 40));
    // The bombed wall broke in the frame the return began.
    ASSERT_EQ(h.count<cano>(), 1);
    EXPECT_EQ(h.first<cano>(), right);
    EXPECT_EQ(h.count<cup>(), 1);
    EXPECT_EQ(h.count<cdown>(), 1);
    EXPECT_EQ(h.first<cup>()->x, 290);
    // The wall that was never touched is still there, standing, until the world moves.
    ASSERT_TRUE(h.until([&] { return h.count<zupo>() == 1; }, 40));
    EXPECT_EQ(right->x, right_x) << "it stepped before the return set the world moving";
    h.frame();
    EXPECT_EQ(right->x, right_x - 6);
    EXPECT_EQ(h.count<bomb>(), 2) << "bombs stay until the screen restarts";
}

TEST(spare_life_walls, walls_at_or_left_of_the_spinning_body_burst_on_its_way) {
    game_harness h;
    start_level_flight(h);
    h.g().vida = 1;
    // Already passed, far enough apart not to run into each other.
    cano2& passed_wide = send_wall_at<cano2>(h, 40, 300);
    cano& passed = send_wall_at<cano>(h, 160, 300);
    send_wall_at<cano>(h, 350, 700);
    ASSERT_TRUE(h.until([&] { return h.count<zupo>() == 0; }, 20));
    ASSERT_EQ(h.count<zupo_bateu>(), 1);
    EXPECT_EQ(h.count<cano2>(), 1);
    EXPECT_EQ(h.count<cano>(), 2);
    ASSERT_GT(passed_wide.x, -50);
    const double passed_x = passed.x;
    // Their steps come before the spinning body's first move.
    h.frame();
    EXPECT_EQ(h.count<cano2>(), 0) << "the wide wall bursts by the same rule";
    ASSERT_EQ(h.count<cano>(), 1);
    EXPECT_NE(h.first<cano>()->x, passed_x);
    EXPECT_EQ(h.count<cup>(), 2);
    EXPECT_EQ(h.count<cdown>(), 2);
}

TEST(spare_life_walls, a_wide_wall_takes_no_bomb_and_bursts_only_on_one_lying_there) {
    // A bomb left for a neighbouring normal wall, put down by hand: a normal
    // wall that overlaps a wide one removes it at once, so it cannot be there.
    for (const bool bomb_there : {false, true}) {
        game_harness h;
        start_level_flight(h);
        h.g().vida = 1;
        cano2& wide = send_wall_at<cano2>(h, 350, 700);
        ASSERT_TRUE(h.until([&] { return h.count<zupo>() == 0; }, 20));
        ASSERT_EQ(h.count<zupo_bateu>(), 1);
        h.frames(3);
        EXPECT_EQ(h.count<bomb>(), 0) << "the spinning body touched it and left nothing";
        if (bomb_there) h.w().create<bomb>(wide.x, wide.y);
        ASSERT_TRUE(h.until([&] { return h.count<zupo_sm>() == 1; }, 40));
        EXPECT_EQ(h.count<cano2>(), bomb_there ? 0 : 1) << "bomb " << bomb_there;
    }
}

TEST(spare_life_floor, a_floor_crash_with_a_spare_life_spins_away_and_returns_too) {
    game_harness h;
    show_title(h);
    start_game(h);
    h.g().frames = -100000;
    h.g().vida = 1;
    ASSERT_TRUE(h.until([&] { return h.count<zupo>() == 0; }, 200));
    EXPECT_EQ(h.count<zupo_bateu>(), 1);
    EXPECT_EQ(h.count<zupo_morreu>(), 0);
    EXPECT_EQ(h.count<fimdejogo>(), 0);
    ASSERT_TRUE(h.until([&] { return h.count<zupo_sm>() == 1; }, 60));
    EXPECT_EQ(h.first<zupo_sm>()->x, -20);
    EXPECT_EQ(h.first<zupo_sm>()->y, 400) << "whatever the height of the crash";
    ASSERT_TRUE(h.until([&] { return h.count<zupo>() == 1; }, 40));
    EXPECT_EQ(h.first<zupo>()->x, 240);
    EXPECT_EQ(h.g().podemover, 1);
    EXPECT_EQ(h.count<fimdejogo>(), 0);
}

TEST(spare_life_trail, a_return_with_trajectories_on_leaves_a_straight_line_at_y_400) {
    game_harness h;
    start_level_flight(h);
    h.g().vida = 1;
    h.g().bonustrajectories = 1;
    send_wall_at<cano>(h, 350, 700);
    ASSERT_TRUE(h.until([&] { return h.count<zupo_sm>() == 1; }, 60));
    for (rastro* r : h.w().all<rastro>())
        h.w().destroy(*r); // the flight's own marks
    h.frames(26);
    ASSERT_EQ(h.first<zupo_sm>()->x, 240);
    // One a step from -20 to 230; the two left of the edge went at once.
    std::vector<double> xs;
    for (rastro* r : h.w().all<rastro>()) {
        EXPECT_EQ(r->y, 400);
        xs.push_back(r->x);
    }
    std::vector<double> want;
    for (int x = 0; x <= 230; x += 10)
        want.push_back(x);
    EXPECT_EQ(xs, want) << "standing still while the world does";
    // The last step puts one at 240, and the world moves them all at once
    // (the one at 0 goes off the edge).
    h.frame();
    ASSERT_EQ(h.count<zupo>(), 1);
    xs.clear();
    for (rastro* r : h.w().all<rastro>())
        if (r->y == 400) xs.push_back(r->x);
    ASSERT_GE(xs.size(), 24u);
    for (std::size_t k = 0; k < 24; ++k)
        EXPECT_EQ(xs[k], 10.0 * static_cast<double>(k + 1) - 6);
}

// --- Without a spare life -----------------------------------------------------

class dead_body : public ::testing::Test {
  protected:
    // Into a wall, so the body falls from the air onto the floor.
    void crash_into_a_wall() {
        start_level_flight(h);
        send_wall_at<cano>(h, 350, 700);
        ASSERT_TRUE(h.until([&] { return h.count<zupo>() == 0; }, 20));
    }
    game_harness h;
};

TEST_F(dead_body, a_floor_crash_lands_at_once_with_spark_crack_and_panel) {
    show_title(h);
    start_game(h);
    h.g().frames = -100000;
    ASSERT_TRUE(h.until([&] { return h.count<zupo>() == 0; }, 200));
    EXPECT_TRUE(has_sound(h.last_sounds, "bateu"));
    EXPECT_TRUE(has_sound(h.last_sounds, "fall"));
    ASSERT_EQ(h.count<zupo_morreu>(), 1);
    const zupo_morreu& m = *h.first<zupo_morreu>();
    // Made on the floor, it lands in the crash frame itself.
    ASSERT_EQ(h.count<fimdejogo>(), 1);
    EXPECT_LE(m.y, 680);
    EXPECT_EQ(m.x, 240);
    EXPECT_EQ(h.count<rachadurap1>(), 1);
    EXPECT_EQ(h.count<spark>(), 2) << "the crash's and the landing's";
    EXPECT_EQ(h.g().eixo, 180);
}

TEST_F(dead_body, rises_falls_and_turns_over_then_lands_once_with_spark_crack_and_panel) {
    crash_into_a_wall();
    EXPECT_TRUE(has_sound(h.last_sounds, "bateu"));
    EXPECT_TRUE(has_sound(h.last_sounds, "fall"));
    ASSERT_EQ(h.count<zupo_morreu>(), 1);
    EXPECT_EQ(h.count<zupo_bateu>(), 0);
    EXPECT_EQ(h.count<spark>(), 1) << "the crash spark";
    zupo_morreu& m = *h.first<zupo_morreu>();
    const double x0 = m.x, y0 = m.y;
    h.frame();
    EXPECT_EQ(m.x, x0 - 2);
    EXPECT_DOUBLE_EQ(m.y, y0 - 9.2);
    double top = m.y;
    int frames_to_land = 1;
    while (h.count<fimdejogo>() == 0 && frames_to_land < 100) {
        h.frame();
        ++frames_to_land;
        top = std::min(top, m.y);
        ASSERT_LE(h.g().eixo, 180);
    }
    ASSERT_EQ(h.count<fimdejogo>(), 1);
    EXPECT_NEAR(y0 - top, 58, 1) << "about 58 up";
    EXPECT_LE(m.y, 680);
    EXPECT_EQ(m.hspeed, 0);
    EXPECT_EQ(m.vspeed, 0);
    EXPECT_EQ(m.gravity, 0);
    EXPECT_EQ(h.g().eixo, 180);
    EXPECT_EQ(h.first<fimdejogo>()->x, 240);
    EXPECT_EQ(h.first<fimdejogo>()->y, 400);
    ASSERT_EQ(h.count<rachadurap1>(), 1);
    EXPECT_EQ(h.first<rachadurap1>()->x, m.x);
    EXPECT_EQ(h.first<rachadurap1>()->y, m.y + 20);
    EXPECT_EQ(h.count<rachaduraauxp1>(), 1);
    const auto sparks = h.w().all<spark>();
    ASSERT_FALSE(sparks.empty());
    EXPECT_EQ(sparks.back()->x, m.x);
    EXPECT_EQ(sparks.back()->y, m.y + 20);

    // Lying there: later frames of contact make nothing more, and it stays put.
    const double rest_x = m.x, rest_y = m.y;
    const int sparks_then = h.count<spark>();
    h.frames(60);
    EXPECT_EQ(h.count<fimdejogo>(), 1);
    EXPECT_EQ(h.count<rachadurap1>(), 1);
    EXPECT_LE(h.count<spark>(), sparks_then);
    EXPECT_EQ(m.x, rest_x);
    EXPECT_EQ(m.y, rest_y);
    EXPECT_EQ(h.g().podemover, 0);
}

TEST_F(dead_body, never_rests_below_680_from_any_height) {
    for (const double from : {120.0, 400.0, 660.0}) {
        game_harness local;
        start_level_flight(local);
        send_wall_at<cano>(local, 350, 700);
        ASSERT_TRUE(local.until([&] { return local.count<zupo>() == 0; }, 20));
        local.first<zupo_morreu>()->y = from;
        ASSERT_TRUE(local.until([&] { return local.count<fimdejogo>() == 1; }, 200));
        const zupo_morreu& m = *local.first<zupo_morreu>();
        EXPECT_LE(m.y, 680) << from;
        EXPECT_LE(local.first<rachadurap1>()->y, 700) << from;
        EXPECT_GT(m.y, 600) << from << ": it does lie on the floor";
    }
}

TEST_F(dead_body, a_fast_fall_is_held_at_680) {
    crash_into_a_wall();
    zupo_morreu& m = *h.first<zupo_morreu>();
    m.y = 660;
    m.vspeed = 40; // deep into the floor in one move
    h.frame();
    ASSERT_EQ(h.count<fimdejogo>(), 1);
    EXPECT_EQ(m.y, 680);
    EXPECT_EQ(h.first<rachadurap1>()->y, 700);
}

TEST_F(dead_body, the_tilt_reaches_180_within_18_steps_from_any_flying_tilt) {
    for (const double tilt : {-180.0, -170.0, -95.0, -5.0, 0.0}) {
        game_harness local;
        show_title(local);
        local.g().eixo = tilt;
        zupo_morreu& m = local.w().create<zupo_morreu>(240, -5000); // far from any floor
        m.gravity = 0;
        m.vspeed = 0;
        int steps = 0;
        while (local.g().eixo != 180 && steps < 40) {
            local.frame();
            ++steps;
            ASSERT_LE(local.g().eixo, 180) << tilt;
        }
        EXPECT_EQ(local.g().eixo, 180) << tilt;
        EXPECT_LE(steps, 18) << tilt;
    }
}

TEST_F(dead_body, two_floor_tiles_in_one_frame_make_one_crack_and_one_panel) {
    crash_into_a_wall();
    zupo_morreu& m = *h.first<zupo_morreu>();
    h.w().create<piso>(m.x - 100, 690);
    h.w().create<piso>(m.x - 200, 690);
    ASSERT_TRUE(h.until([&] { return h.count<fimdejogo>() == 1; }, 100));
    EXPECT_EQ(h.count<rachadurap1>(), 1);
    EXPECT_EQ(h.count<fimdejogo>(), 1);
    int landing_sparks = 0;
    for (spark* s : h.w().all<spark>())
        landing_sparks += s->y == m.y + 20;
    EXPECT_EQ(landing_sparks, 1);
}

TEST_F(dead_body, a_panel_already_up_means_no_spark_no_crack_and_no_forced_tilt) {
    crash_into_a_wall();
    zupo_morreu& m = *h.first<zupo_morreu>();
    h.frames(12); // past the crash spark's life
    ASSERT_EQ(h.count<spark>(), 0);
    h.w().create<fimdejogo>(240, 400); // the other player landed first
    m.y = 670;
    m.vspeed = 5;
    h.g().eixo = 0;
    h.frame();
    EXPECT_EQ(m.vspeed, 0) << "it lands all the same";
    EXPECT_EQ(h.count<spark>(), 0);
    EXPECT_EQ(h.count<rachadurap1>(), 0);
    EXPECT_EQ(h.count<fimdejogo>(), 1);
    EXPECT_EQ(h.g().eixo, 20) << "only its own turn";
}

TEST_F(dead_body, a_wall_crash_without_a_spare_life_ends_on_the_floor) {
    crash_into_a_wall();
    ASSERT_EQ(h.count<zupo_morreu>(), 1);
    for (int f = 0; f < 150 && h.count<fimdejogo>() == 0; ++f) {
        ASSERT_EQ(p1_bodies(h), 1);
        h.frame();
    }
    EXPECT_EQ(h.count<fimdejogo>(), 1);
    EXPECT_EQ(h.count<bomb>(), 0);
    EXPECT_EQ(h.count<cano>(), 1) << "no wall bursts without a spare life";
    EXPECT_EQ(h.count<zupo_sm>(), 0);
}

} // namespace
} // namespace sky::test
