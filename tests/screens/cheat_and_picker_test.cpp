// The hidden XP spot, the colour panel's timer, and the start press
// taking the menu away.
#include <gtest/gtest.h>

#include "screens/bonus_button.hpp"
#include "screens/bt05a.hpp"
#include "screens/bt_neutro.hpp"
#include "screens/btstart.hpp"
#include "screens/cheat.hpp"
#include "screens/menu.hpp"
#include "support/scenario.hpp"

namespace sky::test {
namespace {

// Plays the title through a game_harness: a test seeds saved keys, calls show_title, then taps and
// steps frames, and reads the result from entity counts and the state in h.g(). press_spot gives
// the cheat tests one place to aim at, the centre of the hidden spot. Frames are counted exactly,
// since both the cheat's links and the colour panel's timer depend on how many pass between
// touches.
void press_spot(game_harness& h) {
    h.tap(cheat_x, cheat_y);
}

TEST(experience_cheat, seven_armed_presses_add_a_thousand_and_early_ones_are_ignored) {
    for (double xp : {0.0, 999.0}) {
        SCOPED_TRACE(xp);
        game_harness h(1, {{"tp", xp}});
        show_title(h);
        for (int link = 1; link <= cheat_links; ++link) {
            // Pressed in the frame after it appears: not armed yet, nothing happens.
            if (link > 1) {
                press_spot(h);
                // The newest entity is still the link pressed too early, so that press neither
                // used it up nor made the next one.
                EXPECT_EQ(h.w().everything().back()->kind().name, cheat_names[link]);
            }
            h.frames(2);
            // The valid presses so far have added nothing: the whole thousand comes with the last
            // link, taking 0 to 1000 and 999 to 1999.
            EXPECT_EQ(h.g().timesplayed, xp);
            press_spot(h);
        }
        EXPECT_EQ(h.g().timesplayed, xp + 1000);
        EXPECT_EQ(h.count<cheat7>(), 0);
        h.frames(3);
        press_spot(h);
        EXPECT_EQ(h.g().timesplayed, xp + 1000) << "the chain ends with the seventh";
    }
}

TEST(experience_cheat, a_press_beside_the_spot_or_with_a_thousand_xp_does_nothing) {
    game_harness h(1, {{"tp", 3}});
    show_title(h);
    h.frames(3);
    // One half-width beyond the left edge, which lies at cheat_x - cheat_half.
    h.tap(cheat_x - 2 * cheat_half, cheat_y);
    EXPECT_EQ(h.count<cheat1>(), 1);

    game_harness rich(1, {{"tp", 1000}});
    EXPECT_EQ(rich.count<cheat1>(), 0);
}

TEST(experience_cheat, no_switch_and_no_start_press_reaches_the_spot) {
    game_harness h;
    show_title(h);
    const box spot{cheat_x - cheat_half, cheat_y - cheat_half, cheat_x + cheat_half,
                   cheat_y + cheat_half};
    EXPECT_LT(spot.bottom, 640) << "the start zone runs from y 640 down";
    int switches = 0;
    for (const entity* e : h.w().everything()) {
        if (e->kind().name.substr(0, 2) != "bt") continue;
        const auto b = e->bbox();
        if (!b) continue;
        ++switches;
        const bool apart = b->right <= spot.left || b->left >= spot.right ||
                           b->bottom <= spot.top || b->top >= spot.bottom;
        EXPECT_TRUE(apart) << e->kind().name;
        EXPECT_LT(b->bottom, 640) << e->kind().name << " must not reach the start zone";
    }
    // Guards against a loop that skipped everything: this counts the entities whose name starts
    // with bt and which have a box.
    EXPECT_EQ(switches, 11);
}

TEST(colour_picker, closes_sixty_frames_after_the_last_touch) {
    game_harness h(1, {{"tp", 15}, {"firstloadd", 0}});
    show_title(h);
    h.tap(bonus_cells[5].x, bonus_cells[5].y);
    ASSERT_EQ(h.count<bt05a>(), 1);
    h.frames(200);
    ASSERT_EQ(h.count<bt05a>(), 1) << "untouched, it stays open";

    h.tap(400, 230); // on the panel (x 259..459, y 160..300)
    EXPECT_EQ(h.first<bt05a>()->ccursorx, 400);
    h.frames(40);
    h.press(300, 200); // again: the count starts over
    h.frame();
    h.frame();
    // From here 59 frames leave it open and the 60th closes it. Had the first tap's count run on,
    // it would have ended long before: 40 + 2 + 59 is already 101.
    h.release();
    h.frames(59);
    EXPECT_EQ(h.count<bt05a>(), 1);
    h.frame();
    EXPECT_EQ(h.count<bt05a>(), 0) << "60 frames after the last held frame";
    EXPECT_EQ(h.g().bonusccolors, 1) << "the colours stay on";

    // Outside the panel nothing is picked and nothing is counted.
    h.g().bonusccolors = 0;
    // A value to compare with after the tap at x 200, left of the panel's 259. The 100 frames then
    // outlast a 60-frame count, had one begun.
    h.g().cred = 255;
    h.tap(bonus_cells[5].x, bonus_cells[5].y);
    ASSERT_EQ(h.count<bt05a>(), 1);
    h.tap(200, 200);
    h.frames(100);
    EXPECT_EQ(h.count<bt05a>(), 1);
    EXPECT_EQ(h.g().cred, 255);
}

TEST(bonus_menu, the_start_press_takes_the_menu_and_the_panel_away) {
    game_harness h(1, {{"tp", 15}});
    show_title(h);
    h.tap(bonus_cells[5].x, bonus_cells[5].y);
    ASSERT_EQ(h.count<bt05a>(), 1);
    EXPECT_EQ(h.g().podemover, 0) << "a switch never starts a game";
    start_game(h);
    EXPECT_EQ(h.g().podemover, 1);
    // Counts can't be negative, so a sum of 0 means that none of these kinds is left.
    EXPECT_EQ(h.count<menu>() + h.count<bt01>() + h.count<bt11>() + h.count<bt_neutro>() +
                  h.count<btstart>() + h.count<bt05a>(),
              0);
    EXPECT_EQ(h.g().bonusccolors, 1) << "the switch outlives its menu";
}

} // namespace
} // namespace sky::test
