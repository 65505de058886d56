// A phone has many fingers: any finger that lands taps, any finger resting
// on the screen holds, whichever touch point it took.
#include <gtest/gtest.h>

#include "scoring/fimdejogo.hpp"
#include "screens/ar.hpp"
#include "support/scenario.hpp"

namespace sky::test {
namespace {

TEST(many_fingers, any_finger_starts_the_game_and_flaps_while_another_rests) {
    for (int finger : {1, 2, 4}) {
        game_harness h;
        show_title(h);
        h.press(240, 300); // the first finger rests high, outside the start zone
        h.frame();
        ASSERT_EQ(h.count<ar>(), 1) << "a high press starts nothing";
        h.press(240, 700, finger);
        h.frame();
        h.release(finger);
        EXPECT_EQ(h.count<ar>(), 0) << "finger " << finger << " starts the game";
        EXPECT_EQ(h.g().podemover, 1) << finger;
        zupo* z = h.first<zupo>();
        ASSERT_NE(z, nullptr);
        h.frames(5);
        z->vspeed = 4;
        h.press(240, 300, finger); // lands anywhere: a flap
        h.frame();
        EXPECT_DOUBLE_EQ(z->vspeed, -11.2) << "finger " << finger << " flaps";
        EXPECT_EQ(h.last_sounds, std::vector<std::string>{"bump"}) << finger;
        h.frame(); // still down: no second flap
        EXPECT_DOUBLE_EQ(z->vspeed, -10.4) << finger;
    }
}

TEST(many_fingers, two_fingers_landing_in_one_frame_are_two_taps) {
    game_harness h;
    show_title(h);
    start_game(h);
    h.frames(3);
    h.sounds.clear();
    h.press(100, 300, 0);
    h.press(380, 300, 3);
    h.frame();
    EXPECT_EQ(h.last_sounds, (std::vector<std::string>{"bump", "bump"}));
    EXPECT_EQ(h.g().padrao1tind, 3) << "the start tap and both fingers are recorded";
}

TEST(many_fingers, a_finger_other_than_the_first_holds_the_panel_to_play_again) {
    game_harness h(1, {{"firstloadd", 0}});
    show_title(h);
    h.g().pontos = 0;
    h.w().create<fimdejogo>(240, 400);
    h.press(240, 200, 2);
    h.frame();
    EXPECT_EQ(h.count<fimdejogo>(), 0) << "finger 2's hold restarts the screen";
    EXPECT_EQ(h.store.get("score"), 1);
}

} // namespace
} // namespace sky::test
