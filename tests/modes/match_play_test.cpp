// A match from the start tap to the first crash: the second player, the
// split screen, the pads and the flap keys.
#include <gtest/gtest.h>

#include "course/bcolisao.hpp"
#include "course/cano.hpp"
#include "effects/particle2.hpp"
#include "match_fixture.hpp"
#include "modes/acaboupvp.hpp"
#include "modes/controleviews.hpp"
#include "modes/joystick.hpp"
#include "modes/zupo_morreup2.hpp"
#include "player/zupo_morreu.hpp"

namespace sky::test {
namespace {

// Each seed builds its own harness, and start-up must give exactly one player palette 0 and the
// other a palette from 1 to 4. The two saw_ flags make sure the 60 seeds reach both branches, so
// neither rule can pass just because its case never came up.
TEST(palettes, the_two_players_never_share_one) {
    bool saw_zero = false, saw_other = false;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        game_harness h(seed);
        const double cor = h.g().cor, corp2 = h.g().corp2;
        EXPECT_NE(cor, corp2) << "seed " << seed;
        if (cor == 0) {
            saw_zero = true;
            EXPECT_TRUE(corp2 >= 1 && corp2 <= 4) << "seed " << seed;
        } else {
            saw_other = true;
            EXPECT_EQ(corp2, 0) << "seed " << seed << ": cor " << cor;
        }
    }
    EXPECT_TRUE(saw_zero && saw_other);
}

TEST_F(match, the_start_tap_flaps_nobody_and_both_flags_flap_in_its_step) {
    h.host().record_draws(true);
    start();
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(p2->x, 240);
    EXPECT_EQ(h.count<controleviews>(), 1);
    EXPECT_EQ(h.count<joystickp1>(), 1);
    EXPECT_EQ(h.count<joystickp2>(), 1);
    const view_set& vs = h.w().views();
    EXPECT_TRUE(vs.enabled);
    for (const view& v : vs.views) {
        EXPECT_TRUE(v.visible);
        EXPECT_EQ(v.angle, 90);
    }
    // A speed of exactly -11.2 with both flags back at 0 means the requests were set and used up
    // inside the start frame. Had the tap also flapped a flyer, the bump count below would exceed
    // 2.
    EXPECT_DOUBLE_EQ(p1->vspeed, -11.2);
    EXPECT_DOUBLE_EQ(p2->vspeed, -11.2);
    EXPECT_EQ(h.g().pulap1, 0);
    EXPECT_EQ(h.g().pulap2, 0);
    EXPECT_EQ(sounds_of("bump"), 2);
    EXPECT_EQ(h.count<particle2>(), 0) << "a flag's flap makes no puffs";
    EXPECT_EQ(h.g().podemover, 1);
    // Each player in its own view, in its own palette; the course in both.
    h.frame();
    // Indexed by cor and corp2, so the order of the names has to follow the palette numbers 0 to
    // 4. The players never share a palette, so a skin name also tells whose body was drawn and
    // which view it belongs in.
    static constexpr const char* skins[] = {"zupoanim_pele", "zupoanim_pelered",
                                            "zupoanim_pelegreen", "zupoanim_peleyellow",
                                            "zupoanim_peleblue"};
    int bodies[2] = {0, 0};
    for (const auto& d : draws_of<image_op>(h)) {
        const std::string_view name = d.sprite->name;
        if (name == "zupoanim") ++bodies[d.view];
        if (name == skins[static_cast<int>(h.g().cor)]) {
            EXPECT_EQ(d.view, 0);
        }
        if (name == skins[static_cast<int>(h.g().corp2)]) {
            EXPECT_EQ(d.view, 1);
        }
        if (name == "joystickp1") {
            EXPECT_EQ(d.view, 0);
        }
        if (name == "joystickp2") {
            EXPECT_EQ(d.view, 1);
        }
    }
    EXPECT_EQ(bodies[0], 1) << "one body in each view";
    EXPECT_EQ(bodies[1], 1);
    EXPECT_EQ(draws_of<image_op>(h, "bg1").size(), 4u) << "two backdrop tiles in two views";
}

// Player two's tilt is player one's rule on its own field: level while
// rising, 10 a frame down to -180 once falling, 40 a frame back after a flap.
TEST_F(match, both_players_tilt_by_one_rule) {
    start(); // frame 1: both flap from their flags
    // Each list opens with frame 1's value, so index k holds frame k + 1.
    std::vector<double> tilt[2] = {{h.g().eixo}, {h.g().eixop2}};
    for (int f = 2; f <= 40; ++f) {
        h.frame();
        tilt[0].push_back(h.g().eixo);
        tilt[1].push_back(h.g().eixop2);
    }
    std::vector<double> want(40, 0); // rising to frame 17, then the drop
    // Index 17 is frame 18, the first with a tilt: -10 * (17 - 16) = -10. Index 34 gives -180, and
    // from there max holds the value at -180. Starting at 17 also keeps the unsigned f - 16 from
    // wrapping.
    for (std::size_t f = 17; f < want.size(); ++f)
        want[f] = std::max(-180.0, -10.0 * static_cast<double>(f - 16));
    EXPECT_EQ(tilt[0], want) << "player one";
    EXPECT_EQ(tilt[1], want) << "player two";

    // A flap from -180 each: -140, -100, -60, -20, 0.
    p1->y = p2->y = 300; // clear of the floor
    h.g().pulap1 = h.g().pulap2 = 1;
    std::vector<double> back[2];
    for (int f = 0; f < 5; ++f) {
        h.frame();
        back[0].push_back(h.g().eixo);
        back[1].push_back(h.g().eixop2);
    }
    // The fifth step would go from -20 to 20 at 40 a frame; the 0 shows that the return stops at
    // level.
    EXPECT_EQ(back[0], (std::vector<double>{-140, -100, -60, -20, 0}));
    EXPECT_EQ(back[1], back[0]);
}

TEST_F(match, pads_take_touches_from_the_third_frame_only_in_the_frame_a_point_lands) {
    start(); // frame 1 of the match
    const point pad1 = on_screen(0, {110, 460}), pad2 = on_screen(1, {365, 460});
    finger_down(1, pad1);
    h.frame(); // frame 2: too early, and the finger stays down
    EXPECT_EQ(h.g().pulap1, 0);
    for (int i = 0; i < 10; ++i)
        h.frame();
    EXPECT_EQ(h.g().pulap1, 0) << "a finger already down does not press again";
    finger_up(1);
    h.frame();
    finger_down(4, pad1); // the fifth touch point counts as well
    h.frame();
    // The pads step after the flyers, so a touch leaves its flag at 1 when the frame ends and the
    // flap follows a frame later. A key differs: its flag is already used up by the end of its own
    // frame.
    EXPECT_EQ(h.g().pulap1, 1);
    EXPECT_EQ(h.g().pulap2, 0);
    h.frame(); // the flyer's next step flaps, the finger still down
    EXPECT_EQ(h.g().pulap1, 0);
    EXPECT_DOUBLE_EQ(p1->vspeed, -11.2);
    EXPECT_EQ(sounds_of("bump"), 1);
    for (int i = 0; i < 5; ++i)
        h.frame();
    EXPECT_EQ(h.g().pulap1, 0) << "a held finger flaps once";
    // One finger lifts and another lands within the same frame: the landing sets player two's
    // flag, and the lift must set nothing for player one.
    finger_up(4);
    finger_down(2, pad2);
    h.frame();
    EXPECT_EQ(h.g().pulap2, 1);
    EXPECT_EQ(h.g().pulap1, 0);
}

TEST_F(match, every_pad_tests_every_point_whichever_half_it_lands_in) {
    start();
    // Gets past the opening frames in which the pads still ignore touches.
    h.frames(3);
    const struct {
        int view;
        point play;
        double pulap1, pulap2;
    } cases[] = {
        {0, {110, 460}, 1, 0},       {1, {365, 460}, 0, 1},
        {0, {365, 460}, 0, 1}, // player one's half, on player two's spot
        {1, {110, 460}, 1, 0},       {0, {110 + 119, 460}, 1, 0}, // just inside the reach
        {0, {110, 460 - 121}, 0, 0},                              // just outside
        {0, {240, 200}, 0, 0},
    };
    // The pads' centres are 255 apart and the samples put the reach between 119 and 121, so no
    // point can belong to both pads. For example, x 229 is 119 from the first pad but 136 from the
    // second.
    for (const auto& c : cases) {
        // Clears whatever the previous case left, so the flags read below come from this touch
        // alone.
        h.g().pulap1 = h.g().pulap2 = 0;
        finger_down(3, on_screen(c.view, c.play));
        // Read the flags between the pads' step and the bodies' next one.
        h.host().step_frame();
        EXPECT_EQ(h.g().pulap1, c.pulap1) << c.view << " " << c.play.x << "," << c.play.y;
        EXPECT_EQ(h.g().pulap2, c.pulap2) << c.view << " " << c.play.x << "," << c.play.y;
        h.host().finish_frame();
        finger_up(3);
        h.frame();
    }
}

TEST_F(match, z_flaps_player_one_and_x_player_two) {
    start();
    // Lets gravity move both speeds off the -11.2 of the opening flap; without these frames the
    // checks that the other player did not flap would fail.
    h.frames(3);
    // The key's flag is taken in the same frame's step.
    h.key(key::x);
    EXPECT_EQ(h.g().pulap2, 0);
    EXPECT_DOUBLE_EQ(p2->vspeed, -11.2);
    EXPECT_NE(p1->vspeed, -11.2);
    h.key(key::z);
    EXPECT_DOUBLE_EQ(p1->vspeed, -11.2);
    EXPECT_NE(p2->vspeed, -11.2);
}

TEST_F(match, a_wall_passed_by_both_in_one_frame_scores_once) {
    start();
    h.frames(2);
    // Without gravity or speed both flyers hover, so the wall's own movement decides when it is
    // passed.
    p1->gravity = p2->gravity = p1->vspeed = p2->vspeed = 0;
    cano& c = h.w().create<cano>(239, 400);
    // With the collision bodies gone, neither flyer can crash into the new wall before the score
    // is read.
    for (bcolisao1* b : h.w().all<bcolisao1>())
        h.w().destroy(*b);
    for (bcolisao2* b : h.w().all<bcolisao2>())
        h.w().destroy(*b);
    h.frame();
    EXPECT_EQ(h.g().pontos, 1);
    EXPECT_EQ(sounds_of("ponto"), 1);
    EXPECT_EQ(c.ativo, 0);
}

TEST_F(match, after_the_first_crash_nothing_flaps_and_the_other_player_is_held) {
    start();
    h.frames(4);
    into_wall(p1);
    h.frame(); // frame F: the crash
    EXPECT_EQ(h.count<zupo_morreu>(), 1);
    EXPECT_EQ(h.count<acaboupvp>(), 1);
    EXPECT_EQ(h.g().podemover, 0);
    h.frame(); // F + 1: the pads go, player two is held
    EXPECT_EQ(h.count<joystickp1>() + h.count<joystickp2>(), 0);
    // Read only after F + 1, since player two is not yet held in the crash frame itself.
    const double y = p2->y, anim = p2->anim;
    h.key(key::x);
    finger_down(1, on_screen(1, {365, 460}));
    h.frames(5);
    EXPECT_EQ(p2->y, y);
    EXPECT_EQ(p2->vspeed, 0);
    EXPECT_EQ(h.g().pulap2, 0) << "a request nobody can honour is dropped";
    // Six frames have run since anim was read: one inside h.key and five from h.frames.
    EXPECT_EQ(p2->anim, anim + 6) << "the wing counter keeps running";
}

TEST_F(match, the_view_keys_nudge_view_one_and_pad_two_follows_its_top) {
    const struct {
        key k;
        double rect::*edge;
        bool port;
        double by;
    } cases[] = {
        {key::a, &rect::left, false, -10},   {key::q, &rect::left, false, 10},
        {key::s, &rect::top, false, -10},    {key::w, &rect::top, false, 10},
        {key::f, &rect::width, false, -10},  {key::r, &rect::width, false, 10},
        {key::d, &rect::height, false, -10}, {key::e, &rect::height, false, 10},
        {key::g, &rect::left, true, -10},    {key::t, &rect::left, true, 10},
        {key::h, &rect::top, true, -10},     {key::y, &rect::top, true, 10},
        {key::k, &rect::width, true, -10},   {key::i, &rect::width, true, 10},
        {key::j, &rect::height, true, -10},  {key::u, &rect::height, true, 10},
    };
    const view before_match = h.w().views().views[1];
    // The same key moves source.left by -10 once the match runs, as the first case below shows.
    h.key(key::a);
    EXPECT_EQ(h.w().views().views[1].source.left, before_match.source.left)
        << "no controller on the title";
    start();
    for (const auto& c : cases) {
        view& v = h.w().views().views[1];
        // The old value is read afresh for each case because nudges add up: a takes left down by
        // 10, then q brings it back.
        const double was = (c.port ? v.port : v.source).*c.edge;
        h.key(c.k);
        EXPECT_EQ((c.port ? v.port : v.source).*c.edge, was + c.by) << key_name(c.k);
    }
    EXPECT_EQ(h.first<joystickp2>()->y, h.w().views().views[1].source.top + 460);
}

} // namespace
} // namespace sky::test
