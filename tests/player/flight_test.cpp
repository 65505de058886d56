// The flying character: the start zone, the flap and its rise, the tilt, the
// top-edge rule and the crashes.
#include <gtest/gtest.h>

#include <vector>

#include "course/bcolisao.hpp"
#include "course/bg0.hpp"
#include "course/bg1.hpp"
#include "course/piso.hpp"
#include "effects/particle2.hpp"
#include "effects/spark.hpp"
#include "modes/resultadospvp.hpp"
#include "modes/zupo_morreup2.hpp"
#include "player/escudo.hpp"
#include "player/zupo_bateu.hpp"
#include "player/zupo_morreu.hpp"
#include "player/zupo_neutro.hpp"
#include "scoring/fimdejogo.hpp"
#include "screens/ar.hpp"
#include "screens/bigzupo.hpp"
#include "screens/fundo.hpp"
#include "screens/howto.hpp"
#include "screens/htp.hpp"
#include "screens/mira.hpp"
#include "screens/nooo.hpp"
#include "support/scenario.hpp"

namespace sky::test {
namespace {

// Drives the flying character from the title through flaps, tilt and top edge to the ways a flight
// ends, with a fresh harness per case. show_title has to come before a start press, and start_game
// already plays the flap's first frame, so frame counts begin at 1. Taps and keys advance the game
// as frames do, after which the tests read the flyer's speed and the shared state such as
// podemover, eixo and pulap1. A crash destroys the flyer, so tests look it up again instead of
// reusing an old pointer.
bool title_up(game_harness& h) {
    return h.count<ar>() == 1 && h.count<htp>() == 1 && h.count<howto>() == 1 &&
           h.count<mira>() == 1 && h.count<bigzupo>() == 1 && h.count<fundo>() == 1;
}

TEST(flight, only_a_press_in_the_start_zone_starts_the_game) {
    struct start_case {
        double y;
        bool starts;
    };
    // 639.99 against 640 pins the edge: the zone includes 640.
    const start_case cases[] = {{639, false}, {639.99, false}, {640, true}, {799, true}};
    for (const auto& c : cases) {
        game_harness h;
        show_title(h);
        ASSERT_TRUE(title_up(h));
        h.tap(60, c.y);
        zupo* z = h.first<zupo>();
        ASSERT_NE(z, nullptr);
        if (!c.starts) {
            EXPECT_TRUE(title_up(h)) << c.y;
            EXPECT_EQ(h.g().inicio, 1) << c.y;
            EXPECT_EQ(h.g().podemover, 0) << c.y;
            EXPECT_EQ(z->y, 400) << c.y;
            EXPECT_TRUE(h.last_sounds.empty()) << c.y;
            continue;
        }
        EXPECT_EQ(h.g().inicio, 0) << c.y;
        EXPECT_EQ(h.g().podemover, 1) << c.y;
        EXPECT_EQ(h.count<ar>() + h.count<htp>() + h.count<howto>() + h.count<mira>() +
                      h.count<bigzupo>() + h.count<fundo>(),
                  0)
            << "the start press clears the title";
        EXPECT_EQ(h.last_sounds, std::vector<std::string>{"bump"});
        // The world starts in the tap's own frame: the floor has made its first move,
        // the still backdrop has given way to the scrolling one.
        ASSERT_EQ(h.count<piso>(), 1);
        EXPECT_EQ(h.first<piso>()->x, 473);
        EXPECT_EQ(h.first<piso>()->y, 690);
        EXPECT_EQ(h.count<bg0>(), 0);
        EXPECT_EQ(h.count<bg1>(), 2) << "the first tile at 0 has placed the next at once";
    }
}

TEST(flight, the_first_flap_rises_84_units_over_15_frames_then_falls) {
    game_harness h;
    show_title(h);
    h.press(240, 700);
    std::vector<double> ys;
    for (int f = 0; f < 18; ++f) {
        h.frame();
        // Released after the first frame, so the press spans one frame and the rest is free
        // flight.
        h.release();
        ys.push_back(h.first<zupo>()->y);
    }
    // The tap's new speed moves the character in its own frame.
    EXPECT_DOUBLE_EQ(ys[0], 400 - 11.2);
    for (std::size_t f = 1; f < 14; ++f)
        EXPECT_LT(ys[f], ys[f - 1]) << f;
    // At the top the speed is 0 for one frame: 84 units up after 14 and 15 frames.
    EXPECT_NEAR(ys[13], 316, 1e-9);
    // The moves are 11.2, 10.4 and so on down to 0.8, fourteen of them averaging 6: 84 units. The
    // fifteenth is 0, so the height repeats, and the sixteenth is 0.8 down.
    EXPECT_NEAR(ys[14], 316, 1e-9);
    EXPECT_GT(ys[15], ys[14]);
    EXPECT_EQ(h.first<zupo>()->x, 240);
    EXPECT_EQ(h.first<zupo>()->hspeed, 0);
}

TEST(flight, the_tilt_drops_once_falling_and_comes_back_in_five_frames) {
    game_harness h;
    show_title(h);
    start_game(h); // frame 1 of the flap
    // Index 0 holds frame 1, so tilt[f - 1] is frame f.
    std::vector<double> tilt{h.g().eixo};
    for (int f = 2; f <= 40; ++f) {
        h.frame();
        tilt.push_back(h.g().eixo);
    }
    // Rising until the step that finds the speed downward (frame 17); the drop
    // starts the frame after, 10 a frame, down to -180 in 18 frames.
    for (int f = 1; f <= 17; ++f)
        EXPECT_EQ(tilt[static_cast<std::size_t>(f - 1)], 0) << f;
    // Frame 16 is the first to move down, the step in frame 17 finds that speed, and the tilt
    // answers in frame 18, index 17. From there index k holds -10 * (k - 16): -170 at 33, -180 at
    // 34, where it stops.
    EXPECT_EQ(tilt[17], -10);
    EXPECT_EQ(tilt[33], -170);
    EXPECT_EQ(tilt[34], -180);
    EXPECT_EQ(tilt[39], -180);
    // A flap from -180: -140, -100, -60, -20, 0.
    zupo* z = h.first<zupo>();
    z->y = 300; // keep clear of the floor
    h.key(key::z);
    // The key's own frame has already turned the first 40, so the list starts at -140.
    std::vector<double> back{h.g().eixo};
    for (int f = 0; f < 5; ++f) {
        h.frame();
        back.push_back(h.g().eixo);
    }
    // -20 + 40 would overshoot, so the rise is cut off at 0; the sixth value shows it stays there.
    EXPECT_EQ(back, (std::vector<double>{-140, -100, -60, -20, 0, 0}));
}

TEST(flight, the_tilt_holds_while_the_world_stands) {
    game_harness h;
    show_title(h);
    start_game(h);
    h.frames(25);
    // At frame 26 the tilt is -90, half way down, so ten more frames would take it to -180 if it
    // were still turning.
    const double tilt = h.g().eixo;
    ASSERT_LT(tilt, 0);
    h.g().podemover = 0;
    h.first<zupo>()->y = 200;
    h.frames(10);
    EXPECT_EQ(h.g().eixo, tilt);
}

TEST(flight, taps_reach_no_character_at_or_above_the_top_edge_but_requests_do) {
    struct edge_case {
        double y;
        bool tap_flaps;
    };
    for (const auto& c : {edge_case{0, false}, edge_case{-40, false}, edge_case{0.5, true}}) {
        game_harness h;
        show_title(h);
        start_game(h);
        zupo* z = h.first<zupo>();
        z->y = c.y;
        z->vspeed = 3;
        h.tap(240, 700);
        // A flap replaces the speed of 3 with -12 and gravity adds 0.8; without one, gravity alone
        // makes 3.8.
        EXPECT_DOUBLE_EQ(z->vspeed, c.tap_flaps ? -11.2 : 3.8) << c.y;
        EXPECT_EQ(h.last_sounds.size(), c.tap_flaps ? 1u : 0u) << c.y;
        if (c.tap_flaps) continue;
        // The refused tap's frame moved the flyer down by 3.8, from 0 to below the edge, so it is
        // put back before the request is tried.
        z->y = c.y;
        h.key(key::z);
        EXPECT_DOUBLE_EQ(z->vspeed, -11.2) << "the request flaps at the top too, " << c.y;
        EXPECT_EQ(h.g().pulap1, 0);
        EXPECT_EQ(h.last_sounds, std::vector<std::string>{"bump"});
    }
}

TEST(flight, a_tap_records_its_frame_for_the_ghost_and_a_request_does_not) {
    game_harness h;
    game_state& g = h.g();
    g.padrao1f = 17;
    g.padrao2tmax = 5;
    show_title(h);
    start_game(h);
    EXPECT_EQ(g.padrao1t.get(0), 17);
    EXPECT_EQ(g.padrao1tind, 1);
    EXPECT_EQ(g.padrao1tmax, 1) << "raised while below the stored run's length";
    h.key(key::z);
    // The request flaps but leaves the index at 1, so it adds no record.
    EXPECT_EQ(g.padrao1tind, 1);
}

TEST(flight, in_two_player_mode_a_tap_starts_but_never_flaps) {
    game_harness h(1, {{"bonus2pativv", 1}});
    show_title(h);
    start_game(h);
    zupo* z = h.first<zupo>();
    EXPECT_EQ(h.g().podemover, 1);
    // The start's flap comes from the flag the split screen raised, in the
    // step: no puffs, as a tap's flap would make.
    EXPECT_DOUBLE_EQ(z->vspeed, -11.2);
    EXPECT_EQ(h.count<particle2>(), 0);
    h.frames(5);
    // Still on the way up, at -11.2 + 5 * 0.8 = -7.2; after the ignored tap it must be -6.4, which
    // is gravity alone.
    const double falling = z->vspeed;
    h.tap(240, 300);
    EXPECT_DOUBLE_EQ(z->vspeed, falling + 0.8) << "a tap in a match flaps nobody";
    h.key(key::z);
    EXPECT_DOUBLE_EQ(z->vspeed, -11.2);
}

TEST(flight, after_the_time_out_presses_start_nothing_and_low_ones_flash) {
    struct locked_case {
        double y;
        bool flash;
    };
    // The flash begins at 500, above the start zone's edge at 640; the press at 700 would start a
    // game if time had not run out.
    for (const auto& c :
         {locked_case{499, false}, locked_case{500, true}, locked_case{700, true}}) {
        game_harness h;
        h.g().rframes = -99;
        show_title(h);
        h.tap(240, c.y);
        EXPECT_EQ(h.count<nooo>(), c.flash ? 1 : 0) << c.y;
        if (c.flash) {
            EXPECT_EQ(h.first<nooo>()->x, 155);
            EXPECT_EQ(h.first<nooo>()->y, 170);
        }
        EXPECT_EQ(h.g().podemover, 0) << c.y;
        EXPECT_TRUE(title_up(h)) << c.y;
        EXPECT_EQ(h.first<zupo>()->vspeed, 0) << c.y;
    }
}

TEST(flight, the_second_players_dead_body_stops_the_world_and_the_flyer) {
    game_harness h;
    show_title(h);
    start_game(h);
    h.frames(3);
    h.w().create<zupo_morreup2>(240, 400);
    h.frame();
    const zupo* z = h.first<zupo>();
    EXPECT_EQ(h.g().podemover, 0);
    EXPECT_EQ(z->vspeed, 0);
    // Gravity has to be cleared along with the speed, or the next frame would set the flyer
    // falling again.
    EXPECT_EQ(z->gravity, 0);
    const double y = z->y;
    h.frames(5);
    EXPECT_EQ(h.first<zupo>()->y, y);
}

TEST(flight, falling_untouched_ends_on_the_floor_before_the_first_wall) {
    game_harness h;
    show_title(h);
    start_game(h);
    int frames = 1;
    while (h.first<zupo>() && frames < 200) {
        h.frame();
        ++frames;
    }
    EXPECT_EQ(h.first<zupo>(), nullptr);
    EXPECT_GT(frames, 34) << "the floor reaches the character's column first";
    // Free fall from the flap gives y 641 at frame 43 and 688 at frame 45, so the floor has to
    // stop it before 50.
    EXPECT_LT(frames, 50);
    EXPECT_EQ(h.g().podemover, 0);
    ASSERT_FALSE(h.last_sounds.empty());
    EXPECT_EQ(h.last_sounds[0], "bateu");
}

TEST(flight, touching_a_wall_body_ends_the_flight) {
    game_harness h;
    show_title(h);
    start_game(h);
    zupo* z = h.first<zupo>();
    // An upper body whose solid part reaches 40 below the flyer, still to its right.
    h.w().create<bcolisao1>(z->x + 100, 400 + 105 + 40);
    // A first frame with the body 100 to the right shows that the crash comes from contact, not
    // from the body merely existing.
    h.frame();
    EXPECT_NE(h.first<zupo>(), nullptr) << "not touching yet";
    h.first<bcolisao1>()->x = 240;
    h.frame();
    EXPECT_EQ(h.first<zupo>(), nullptr);
    EXPECT_EQ(h.g().podemover, 0);
}

TEST(flight, a_crash_leaves_a_spark_and_the_body_the_spare_life_calls_for) {
    struct crash_case {
        double vida;
        bool spinning;
    };
    for (const auto c : {crash_case{0, false}, crash_case{1, true}}) {
        game_harness h;
        show_title(h);
        start_game(h);
        h.g().vida = c.vida;
        zupo* z = h.first<zupo>();
        // -955 + 850 - 10 is -115: the lower body's solid part starts 105 below its origin, and 10
        // of overlap are added.
        h.w().create<bcolisao2>(240, z->y - 955 + 850 - 10); // the lower body's top 10 above
        h.frame();
        EXPECT_EQ(h.first<zupo>(), nullptr);
        EXPECT_EQ(h.count<spark>(), 1);
        EXPECT_EQ(h.count<zupo_bateu>(), c.spinning ? 1 : 0) << c.vida;
        EXPECT_EQ(h.count<zupo_morreu>(), c.spinning ? 0 : 1) << c.vida;
        ASSERT_FALSE(h.last_sounds.empty());
        // Checked by position because the dead body's crash plays fall as well.
        EXPECT_EQ(h.last_sounds[0], "bateu");
    }
}

TEST(flight, the_shield_makes_wall_bodies_harmless_but_not_the_floor) {
    game_harness h;
    // Has to be set before the start press, which is what creates the shield.
    h.g().bonusmagicshield = 1;
    show_title(h);
    start_game(h);
    ASSERT_EQ(h.count<escudo>(), 1) << "the start press raises the shield";
    zupo* z = h.first<zupo>();
    // The upper body's solid part ends 105 above its origin, so here it reaches 30 below the
    // flyer, an overlap that would end the flight without the shield.
    h.w().create<bcolisao1>(240, z->y + 105 + 30);
    h.frames(3);
    EXPECT_NE(h.first<zupo>(), nullptr);
    EXPECT_EQ(h.g().podemover, 1);
    ASSERT_TRUE(h.until([&] { return h.first<zupo>() == nullptr; }, 200));
    EXPECT_EQ(h.count<zupo_morreu>(), 1) << "the floor still ends the flight";
}

TEST(flight, a_game_over_panel_freezes_the_flyer_in_the_air) {
    game_harness h;
    show_title(h);
    start_game(h);
    h.frames(4);
    h.w().create<fimdejogo>(240, 400);
    h.frame();
    zupo* z = h.first<zupo>();
    ASSERT_NE(z, nullptr);
    const double y = z->y;
    EXPECT_EQ(z->vspeed, 0);
    EXPECT_EQ(z->gravity, 0);
    h.key(key::z); // a flap is frozen in the same reaction
    EXPECT_EQ(z->y, y);
    h.frames(10);
    EXPECT_EQ(z->y, y);
}

TEST(flight, a_match_result_removes_the_flyer) {
    game_harness h;
    show_title(h);
    start_game(h);
    h.w().create<resultadospvp>(0, 0);
    h.frame();
    EXPECT_EQ(h.first<zupo>(), nullptr);
    // The still body takes the flyer's place, and with no spark or sound the end cannot be
    // mistaken for a crash.
    EXPECT_EQ(h.count<zupo_neutro>(), 1);
    EXPECT_EQ(h.count<spark>(), 0);
    EXPECT_TRUE(h.last_sounds.empty()) << "a finished match is no crash";
}

} // namespace
} // namespace sky::test
