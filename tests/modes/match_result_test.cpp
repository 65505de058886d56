// The end of a match: the dead bodies, the panel, the result with its dimmed
// view and text, the win counters and the restart of the whole game.
#include <gtest/gtest.h>

#include "effects/rachadurap1.hpp"
#include "effects/rachadurap2.hpp"
#include "effects/spark.hpp"
#include "effects/sparkp2.hpp"
#include "match_fixture.hpp"
#include "modes/acaboupvp.hpp"
#include "modes/controleviews.hpp"
#include "modes/resultadospvp.hpp"
#include "modes/zupo_morreup2.hpp"
#include "player/zupo_morreu.hpp"
#include "player/zupo_neutro.hpp"
#include "scoring/fimdejogo.hpp"

namespace sky::test {
namespace {

// What the match result drew in a view: whether the view was dimmed, and its text.
struct seen {
    // Stays false unless a rectangle spanning x -100 to 580 at alpha 0.4 turns up in the view;
    // other rectangles do not count as dimming.
    bool dimmed = false;
    std::string text;
};
// Scans the draws the harness has recorded, so recording must be switched on before the result
// appears. Only the three result texts are kept, which leaves counters and other labels out; an
// empty text means the view showed no result.
seen result_in(game_harness& h, int view) {
    seen s;
    for (const auto& d : draws_of<rect_op>(h))
        if (d.view == view && d.x1 == -100 && d.x2 == 580 && d.alpha == 0.4) s.dimmed = true;
    for (const auto& d : draws_of<kept_text>(h))
        if (d.view == view && (d.text == "P1 WIN" || d.text == "P2 WIN" || d.text == "DRAW!"))
            s.text = d.text;
    return s;
}

// Each case names the loser, both counters after the win, and what each view must show: the
// loser's view is dimmed without text, the winner's carries the text undimmed.
TEST_F(match, one_crash_gives_the_other_player_the_win_one_frame_after_the_result) {
    const struct {
        int loser;
        double p1_wins, p2_wins;
        seen view0, view1;
    } cases[] = {
        {1, 3, 13, {true, ""}, {false, "P2 WIN"}},
        {2, 10, 12, {false, "P1 WIN"}, {true, ""}},
    };
    for (const auto& c : cases) {
        // The seeds are picked for the counter text too: player one goes from 9 to 10 on a win and
        // stays at 3 on a loss, which covers both sides of the leading zero.
        begin({{"ponewinn", c.loser == 2 ? 9 : 3}, {"ptwowinn", 12}});
        start();
        wait_for_floor();
        into_wall(c.loser == 1 ? static_cast<entity*>(p1) : static_cast<entity*>(p2));
        h.host().record_draws(true);
        ASSERT_TRUE(h.until([&] { return h.w().exists<resultadospvp>(); }, 200));
        // The sum is still the seeded one, 3 + 12 = 15 or 9 + 12 = 21, so neither counter has
        // moved yet.
        EXPECT_EQ(h.g().player1vitorias + h.g().player2vitorias, c.loser == 1 ? 15 : 21)
            << "not counted in the result's first frame";
        if (c.loser == 2) {
            EXPECT_EQ(h.count<zupop2>(), 0);
        }
        // This single frame is the one that adds the win; the checks below would fail without it.
        h.frame();
        EXPECT_EQ(h.g().player1vitorias, c.p1_wins);
        EXPECT_EQ(h.g().player2vitorias, c.p2_wins);
        // A surviving player one freezes; a surviving player two stays a held flyer.
        EXPECT_EQ(h.count<zupo_neutro>(), c.loser == 2 ? 1 : 0);
        EXPECT_EQ(h.count<zupop2>(), c.loser == 1 ? 1 : 0);
        EXPECT_EQ(result_in(h, 0).dimmed, c.view0.dimmed);
        EXPECT_EQ(result_in(h, 0).text, c.view0.text);
        EXPECT_EQ(result_in(h, 1).dimmed, c.view1.dimmed);
        EXPECT_EQ(result_in(h, 1).text, c.view1.text);
        // The counters show with a leading 0 below 10.
        const auto t = texts_of(h);
        // Only player one needs the padded form: player two's counter is 12 or 13 here, so its
        // plain number is already the text shown.
        const std::string p1_text = c.p1_wins < 10 ? "P1: 03" : "P1: 10";
        EXPECT_NE(std::find(t.begin(), t.end(), p1_text), t.end());
        EXPECT_NE(std::find(t.begin(), t.end(), "P2: " + std::to_string(int(c.p2_wins))), t.end());
    }
}

// Both orders must give the same draw. They differ only in how player one dies: on the floor
// beside player two, or at a wall, from where the body still has to fall.
TEST_F(match, both_crashing_in_one_frame_is_a_draw_whichever_body_lands_first) {
    for (const bool p1_lands_first : {true, false}) {
        begin({{"ponewinn", 2}, {"ptwowinn", 5}});
        start();
        wait_for_floor();
        if (p1_lands_first) {
            onto_floor(p1);
            onto_floor(p2);
        } else {
            into_wall(p1);
            onto_floor(p2);
        }
        // One frame turns both crashes into bodies, and both must share a single end marker, since
        // a second one could end the match twice.
        h.frame();
        EXPECT_EQ(h.count<zupo_morreu>(), 1);
        EXPECT_EQ(h.count<zupo_morreup2>(), 1);
        EXPECT_EQ(h.count<acaboupvp>(), 1) << "two sparks, one marker";
        // A vertical speed of zero on both bodies is taken as the sign that both have landed, so
        // the crack counts below are final.
        ASSERT_TRUE(h.until(
            [&] {
                return h.first<zupo_morreu>()->vspeed == 0 && h.first<zupo_morreup2>()->vspeed == 0;
            },
            200));
        h.host().record_draws(true);
        h.frames(2);
        EXPECT_EQ(h.count<fimdejogo>(), 1);
        // Landing after the panel, player one's body leaves no crack; player
        // two's always leaves its own.
        EXPECT_EQ(h.count<rachadurap1>(), p1_lands_first ? 1 : 0);
        EXPECT_EQ(h.count<rachadurap2>(), 1);
        // The counters keep their seeds, 2 and 5: a draw counts for nobody.
        EXPECT_EQ(h.g().player1vitorias, 2);
        EXPECT_EQ(h.g().player2vitorias, 5);
        for (int v : {0, 1}) {
            EXPECT_FALSE(result_in(h, v).dimmed) << v;
            EXPECT_EQ(result_in(h, v).text, "DRAW!") << v;
        }
    }
}

// Runs from a win for player one through the hold to a fresh start, then checks both what was
// stored and what start-up read back.
TEST_F(match, a_hold_from_any_finger_after_ninety_frames_restarts_the_whole_game) {
    start();
    wait_for_floor();
    into_wall(p2);
    ASSERT_TRUE(h.until([&] { return h.w().exists<fimdejogo>(); }, 200));
    // Finger 3 stands for any finger, not just the first, and it stays down for the rest of the
    // test.
    finger_down(3, {400, 50});
    h.frames(60);
    EXPECT_TRUE(h.w().exists<fimdejogo>()) << "too early";
    h.writes.clear();
    // The 60 frames before plus at most 60 here bracket the ninety-frame mark: the panel must
    // outlast the first stretch and go within the second.
    ASSERT_TRUE(h.until([&] { return !h.w().exists<fimdejogo>(); }, 60));
    EXPECT_FALSE(h.w().views().enabled);
    EXPECT_EQ(h.store.get("ponewinn"), 1);
    EXPECT_EQ(h.store.get("ptwowinn"), 0);
    EXPECT_EQ(h.store.get("bonus2pativv"), 1);
    EXPECT_FALSE(h.store.has("tp")) << "a match keeps no XP";
    // Start-up ran again and read the counters back; the title is up.
    EXPECT_EQ(h.g().player1vitorias, 1);
    // Matches the stored bonus2pativv of 1, so the bonus survives the restart through the store
    // rather than in memory.
    EXPECT_EQ(h.g().bonusp2, 1);
    EXPECT_EQ(h.count<zupop2>(), 0);
    EXPECT_EQ(h.count<controleviews>(), 0);
}

// The whole game restarts at the end of the hold's frame, after its draw:
// that last picture of the match is still the split screen, never one view
// filling the screen.
TEST_F(match, the_frame_of_the_restart_hold_still_draws_both_views) {
    start();
    wait_for_floor();
    into_wall(p2);
    ASSERT_TRUE(h.until([&] { return h.w().exists<fimdejogo>(); }, 200));
    h.host().record_draws(true);
    finger_down(0, {240, 600});
    ASSERT_TRUE(h.until([&] { return !h.w().exists<fimdejogo>(); }, 120));
    // The log holds the hold's frame, the one before the title.
    int backdrops[2] = {0, 0};
    for (const auto& d : draws_of<image_op>(h, "bg1"))
        ++backdrops[d.view];
    EXPECT_GT(backdrops[0], 0) << "view 0 not drawn";
    EXPECT_GT(backdrops[1], 0) << "view 1 not drawn";
    EXPECT_EQ(result_in(h, 0).text, "P1 WIN");
    EXPECT_TRUE(result_in(h, 1).dimmed);
    h.frame();
    EXPECT_FALSE(h.w().views().enabled) << "the title comes back on the undivided screen";
    for (const draw_record& d : h.host().log().draws)
        ASSERT_EQ(d.view, 0);
}

// Seeds of 1 and 4 with player one crashing must end as 1 and 5 in both cases, whether the window
// closes before or after the frame that counts the win.
TEST_F(match, leaving_in_the_results_first_frame_keeps_the_win) {
    const struct {
        const char* what;
        int quit_after; // frames after the panel's creation
        double p1_wins, p2_wins;
    } cases[] = {
        {"the window closes right after the panel's frame", 0, 1, 5},
        {"the window closes a frame later, the win already counted", 1, 1, 5},
    };
    for (const auto& c : cases) {
        begin({{"ponewinn", 1}, {"ptwowinn", 4}});
        start();
        wait_for_floor();
        into_wall(p1);
        ASSERT_TRUE(h.until([&] { return h.w().exists<fimdejogo>(); }, 200)) << c.what;
        h.frames(c.quit_after);
        // Quitting has to settle a win still waiting to be counted, yet add nothing when the frame
        // before has already counted it.
        h.w().quit(); // as the loop does between frames
        EXPECT_EQ(h.g().player1vitorias, c.p1_wins) << c.what;
        EXPECT_EQ(h.g().player2vitorias, c.p2_wins) << c.what;
        // The store must agree with the counters in memory, or the win would be gone at the next
        // launch.
        EXPECT_EQ(h.store.get("ponewinn"), c.p1_wins) << c.what;
        EXPECT_EQ(h.store.get("ptwowinn"), c.p2_wins) << c.what;
        // Frames that still run after the quit must leave the counter at 5; a 6 would mean the win
        // was added by both paths.
        h.frames(2);
        EXPECT_EQ(h.g().player2vitorias, c.p2_wins) << c.what << ": the win counted twice";
    }
}

} // namespace
} // namespace sky::test
