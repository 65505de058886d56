// How the flying body looks: the four layers in the five palettes and the
// custom colour, the wing frame, the blink and the glow that follows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modes/glowp2.hpp"
#include "player/glow.hpp"
#include "support/scenario.hpp"

namespace sky::test {
namespace {

// Plays the game in a harness and checks the flying body by the images it draws. body_layers picks
// the body's sprites out of the recorded draws in drawing order, so an index into its result is a
// place in the stack, the lowest first. Recording has to be on before the frame that is looked at.
// The look is steered through the game's shared values, such as cor, eixo and iolhinho, which the
// tests set or compare with. The blink and glow tests read the state directly and record nothing.
const std::vector<std::string> layer_images = {"zupoanim",
                                               "zupoanim_pele",
                                               "zupoanim_pelered",
                                               "zupoanim_pelegreen",
                                               "zupoanim_peleyellow",
                                               "zupoanim_peleblue",
                                               "tb",
                                               "tb_red",
                                               "tb_green",
                                               "tb_yellow",
                                               "tb_blue",
                                               "olhinho",
                                               "trajetoria"};

// Matches whole names, so the glow is left out and has to be looked up by itself. A layer whose
// sprite is not in layer_images would be missing from the counts without a word.
std::vector<drawn<image_op>> body_layers(game_harness& h) {
    std::vector<drawn<image_op>> out;
    for (const auto& d : draws_of<image_op>(h))
        if (std::find(layer_images.begin(), layer_images.end(), d.sprite->name) !=
            layer_images.end())
            out.push_back(d);
    return out;
}

class appearance : public ::testing::Test {
  protected:
    // Enters play with palette cor and stops the body's fall, so it keeps its height while a test
    // looks at it. Switches that a test needs from the start are set before this call.
    void fly(double cor) {
        show_title(h);
        h.g().cor = cor;
        h.host().record_draws(true);
        start_game(h);
        z = h.first<zupo>();
        z->gravity = 0;
        z->vspeed = 0;
        h.g().frames = -100000;
    }
    game_harness h;
    // Null until fly has run, as the body is looked up only after start_game. The harness keeps
    // the object; this only points at it.
    zupo* z = nullptr;
};

TEST_F(appearance, nothing_of_the_small_body_shows_on_the_title) {
    h.host().record_draws(true);
    show_title(h);
    h.frames(5);
    EXPECT_TRUE(body_layers(h).empty());
}

// skin and back are layers 1 and 2 of the stack. glow is a draw of its own outside it.
struct palette_case {
    double cor;
    const char* skin;
    const char* back;
    const char* glow;
};

TEST(appearance_palettes, each_palette_stacks_body_skin_back_and_eyes) {
    const palette_case cases[] = {
        {0, "zupoanim_pele", "tb", "glow"},
        {1, "zupoanim_pelered", "tb_red", "glow_red"},
        {2, "zupoanim_pelegreen", "tb_green", "glow_green"},
        {3, "zupoanim_peleyellow", "tb_yellow", "glow_yellow"},
        {4, "zupoanim_peleblue", "tb_blue", "glow_blue"},
    };
    for (const auto& c : cases) {
        // A new harness for each palette, so nothing carries over from the one before.
        game_harness h;
        show_title(h);
        h.g().cor = c.cor;
        h.host().record_draws(true);
        start_game(h);
        h.frames(3);
        const zupo* z = h.first<zupo>();
        const auto layers = body_layers(h);
        ASSERT_EQ(layers.size(), 4u) << c.cor;
        EXPECT_EQ(layers[0].sprite->name, "zupoanim");
        EXPECT_EQ(layers[1].sprite->name, c.skin);
        EXPECT_EQ(layers[2].sprite->name, c.back);
        EXPECT_EQ(layers[3].sprite->name, "olhinho");
        for (const auto& l : layers) {
            EXPECT_EQ(l.x, z->x) << l.sprite->name;
            EXPECT_EQ(l.y, z->y) << l.sprite->name;
            EXPECT_EQ(l.angle, h.g().eixo) << l.sprite->name;
            EXPECT_EQ(l.colour, white) << l.sprite->name;
            EXPECT_EQ(l.alpha, 1) << l.sprite->name;
            EXPECT_EQ(l.xscale, 1) << l.sprite->name;
        }
        // cont is cut to a whole number before the remainder is taken: 6.5 would give 6 % 4, frame
        // 2.
        EXPECT_EQ(layers[2].frame, static_cast<int>(z->cont) % 4) << "the back layer runs on cont";
        EXPECT_EQ(layers[3].frame, h.g().iolhinho);
        const auto glow_draw = draws_of<image_op>(h, c.glow);
        ASSERT_EQ(glow_draw.size(), 1u) << c.glow;
        EXPECT_EQ(glow_draw[0].colour, white);
        EXPECT_EQ(glow_draw[0].angle, 0) << "the glow does not turn with the body";
    }
}

TEST_F(appearance, the_custom_colour_tints_skin_back_and_glow) {
    // Takes precedence over cor: palette 3 alone would draw zupoanim_peleyellow and tb_yellow, but
    // here the plain sprites are drawn and tinted.
    h.g().bonusccolors = 1;
    h.g().cred = 200;
    h.g().cgreen = 40;
    h.g().cblue = 90;
    fly(3); // the palette is ignored
    h.frame();
    const auto layers = body_layers(h);
    ASSERT_EQ(layers.size(), 4u);
    const rgb custom{200, 40, 90};
    EXPECT_EQ(layers[0].sprite->name, "zupoanim");
    EXPECT_EQ(layers[0].colour, white);
    EXPECT_EQ(layers[1].sprite->name, "zupoanim_pele");
    EXPECT_EQ(layers[1].colour, custom);
    // Only the skin is half clear, so the untinted body below shows through it; the back layer is
    // tinted at full strength.
    EXPECT_DOUBLE_EQ(layers[1].alpha, 0.5);
    EXPECT_EQ(layers[2].sprite->name, "tb");
    EXPECT_EQ(layers[2].colour, custom);
    EXPECT_EQ(layers[2].alpha, 1);
    const auto g = draws_of<image_op>(h, "glow");
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].colour, custom);
}

TEST_F(appearance, the_wing_frame_follows_the_frames_since_the_flap) {
    fly(0);
    struct wing_case {
        double p1anim, frame;
    };
    // The values sit on both sides of each change: up to 9 is frame 0, 10 to 20 is frame 1, and
    // from 21 it is frame 2. For 10, anim is set to 9 and the step makes it 10.
    for (const auto c : {wing_case{0, 0}, wing_case{9, 0}, wing_case{10, 1}, wing_case{20, 1},
                         wing_case{21, 2}, wing_case{50, 2}}) {
        z->anim = c.p1anim - 1; // the step adds one before the draw
        h.frame();
        const auto layers = body_layers(h);
        ASSERT_EQ(layers.size(), 4u);
        EXPECT_EQ(layers[0].frame, c.frame) << c.p1anim;
        EXPECT_EQ(layers[1].frame, c.frame) << "the skin follows the wings, " << c.p1anim;
    }
    // anim stands at 50 after the loop, so the 0 can only come from the flap.
    h.key(key::z);
    EXPECT_EQ(z->anim, 0) << "a flap sets the wings back";
}

TEST_F(appearance, the_tilt_turns_every_layer) {
    fly(2);
    z->sobe = 0;
    // Written straight into the shared tilt, which the layers are drawn with, so a layer with an
    // angle of its own would stand out.
    h.g().eixo = -130;
    h.g().podemover = 0; // hold the tilt
    h.frame();
    for (const auto& l : body_layers(h))
        EXPECT_EQ(l.angle, -130) << l.sprite->name;
}

TEST_F(appearance, the_trajectory_marker_lies_under_the_body_when_switched_on) {
    h.g().bonustrajectories = 1;
    fly(0);
    h.frame();
    const auto layers = body_layers(h);
    // One more than the usual four: the marker comes first and moves every body layer up by one
    // index.
    ASSERT_EQ(layers.size(), 5u);
    EXPECT_EQ(layers[0].sprite->name, "trajetoria");
    EXPECT_EQ(layers[0].x, z->x);
    EXPECT_EQ(layers[1].sprite->name, "zupoanim");
}

TEST_F(appearance, no_player_one_body_or_glow_in_view_1) {
    fly(1);
    // Two views side by side, each 240 wide, so that every draw carries the number of the view it
    // was made in.
    view_set& vs = h.w().views();
    vs.enabled = true;
    vs.views[0].visible = true;
    vs.views[0].port = {0, 0, 240, 800};
    vs.views[1].visible = true;
    vs.views[1].port = {240, 0, 240, 800};
    h.w().destroy(*h.first<glowp2>()); // player two's glow belongs in view 1
    h.frame();
    int in_view_0 = 0;
    for (const auto& d : draws_of<image_op>(h)) {
        // rfind with position 0 asks whether the name starts with the text, which covers all
        // palettes at once. It also takes in every sprite whose name starts with glow, whoever it
        // belongs to.
        const bool mine = d.sprite->name.rfind("zupoanim", 0) == 0 ||
                          d.sprite->name.rfind("tb", 0) == 0 || d.sprite->name == "olhinho" ||
                          d.sprite->name.rfind("glow", 0) == 0;
        if (!mine) continue;
        EXPECT_EQ(d.view, 0) << d.sprite->name;
        ++in_view_0;
    }
    // Body, skin, back, eyes and glow, once each. The count also keeps the loop from passing
    // because nothing was drawn.
    EXPECT_EQ(in_view_0, 5);
}

TEST(blink, the_eyes_stay_open_four_frames_then_blink_and_rest_three_to_seven) {
    game_harness h(21);
    // Frame 0 is the first; the blink controller was made at entry.
    std::vector<double> eyes;
    for (int f = 0; f < 400; ++f) {
        h.frame();
        eyes.push_back(h.g().iolhinho);
    }
    EXPECT_EQ((std::vector<double>(eyes.begin(), eyes.begin() + 7)),
              (std::vector<double>{0, 0, 0, 1, 2, 3, 0}))
        << "the alarm of 4 fires in the fourth frame and shows frame 1 at once";
    // Every blink is 1, 2, 3; every rest between blinks lasts 3 to 7 frames.
    std::vector<int> rests;
    int run = 0;
    // Starts at the first open frame after the first blink at 3, 4 and 5, so the opening wait does
    // not count as a rest. The bound keeps eyes[i + 2] inside the list; a blink cut off at the end
    // is left out.
    for (std::size_t i = 6; i + 2 < eyes.size(); ++i) {
        if (eyes[i] == 0) {
            ++run;
            continue;
        }
        ASSERT_EQ(eyes[i], 1) << "a blink starts at frame 1, at " << i;
        ASSERT_EQ(eyes[i + 1], 2);
        ASSERT_EQ(eyes[i + 2], 3);
        // Two blinks with no open frame between them would add a 0 here and fail the check of the
        // shortest.
        rests.push_back(run);
        run = 0;
        // Together with the loop's own step this passes the whole blink: one that starts at 9 goes
        // on at 12.
        i += 2;
    }
    // Even if every rest were the longest, a round would take 7 + 3 = 10 frames, and the 394
    // frames from index 6 would hold about 39. That many are wanted so that both 3 and 7 turn up.
    ASSERT_GT(rests.size(), 30u);
    // Both start outside the expected range, so the first rest replaces them.
    int shortest = 99, longest = 0;
    for (int r : rests) {
        shortest = std::min(shortest, r);
        longest = std::max(longest, r);
    }
    EXPECT_EQ(shortest, 3);
    EXPECT_EQ(longest, 7);
}

TEST(glow_follow, hidden_on_the_title_follows_in_play_and_stays_when_the_world_stops) {
    game_harness h;
    show_title(h);
    h.frames(10);
    // Fetched on the title and still read in play, so it has to be the same glow that moves from
    // its hiding place to the body.
    const glow* g = h.first<glow>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->x, -999);
    EXPECT_EQ(g->y, -999);
    start_game(h);
    const zupo* z = h.first<zupo>();
    EXPECT_EQ(g->x, z->x);
    EXPECT_EQ(g->y, z->y) << "it follows at the end step, after the move";
    h.frames(3);
    EXPECT_EQ(g->y, z->y);
    h.g().podemover = 0;
    // The glow's height, which is also the body's at this moment. Gravity was left on in this
    // test, so the body moves away from it in the next frames, and only then does a glow that
    // stays put prove anything.
    const double y = g->y;
    h.frames(3);
    EXPECT_NE(z->y, y);
    EXPECT_EQ(g->y, y) << "a flyer in a stopped world is not followed";
}

} // namespace
} // namespace sky::test
