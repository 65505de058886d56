// The game-over panel: what its creation does, the count-up and the record
// that follows it, the three held-press branches with their writes and
// restarts, and what it draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jogo/controle.hpp"
#include "modes/joystick.hpp"
#include "modes/resultadospvp.hpp"
#include "platform/window/finger_slots.hpp"
#include "scoring/fimdejogo.hpp"
#include "support/scenario.hpp"

namespace sky::test {
namespace {

using writes_t = std::vector<std::pair<std::string, double>>;

// Not a first launch, so the maker's splash writes nothing of its own.
const std::map<std::string, double> seen_before = {{"firstloadd", 0}};

// A panel put up by hand on the title, with the score `pontos` to count.
// Holds go to the upper half, where the waiting character takes no press.
class panel : public ::testing::Test {
  protected:
    // The title goes up before the test body runs, so a panel is added to a live screen that
    // already has its controle.
    panel() : h(1, seen_before) { show_title(h); }
    // Set any other game state before calling this, because creation acts on it at once: it counts
    // the game and, in a match, ends the pads. The write mark is taken before creation so that a
    // save made by creation itself would be noticed. The world holds the panel, so the reference
    // must not be used once a restart has removed it.
    fimdejogo& open(double pontos) {
        h.g().pontos = pontos;
        writes_before = h.writes.size();
        return h.w().create<fimdejogo>(240, 400);
    }
    // Keeps the order of the writes, so comparing the result with a list checks the sequence as
    // well as the keys and values.
    writes_t writes_since_open() const {
        writes_t out;
        for (std::size_t k = writes_before; k < h.writes.size(); ++k) {
            EXPECT_EQ(h.writes[k].section, "save1");
            out.emplace_back(h.writes[k].key, h.writes[k].value);
        }
        return out;
    }
    // Holds from the next frame on; the number of frames until the panel's
    // restart took effect, or -1 when none came within `limit`.
    int hold_until_gone(int limit) {
        // The press is never released here, so it is still held when this returns.
        h.press(240, 200);
        // Frames count from 1: a result of 1 means that the very first frame to see the press
        // restarted the screen.
        for (int f = 1; f <= limit; ++f) {
            h.frame();
            if (h.count<fimdejogo>() == 0) return f;
        }
        return -1;
    }
    game_harness h;
    // Index into the harness's writes of the first one that belongs to the panel. An index stays
    // valid while that vector grows.
    std::size_t writes_before = 0;
};

TEST_F(panel, creation_counts_the_game_plays_its_sound_and_shows_the_banner) {
    h.g().timesplayed = 7;
    h.sounds.clear();
    // Drops what the title logged, so the single sound and banner call found below are the
    // panel's.
    h.host().log().clear();
    fimdejogo& p = open(3);
    EXPECT_EQ(h.g().timesplayed, 8);
    EXPECT_EQ(p.i, 0);
    // A flag rather than a countdown: 1 while the delay runs, 0 once it is over.
    EXPECT_EQ(p.delay, 1);
    ASSERT_EQ(h.host().log().sounds, std::vector<std::string>{"fimdejogo"});
    ASSERT_EQ(h.host().log().banner.size(), 1u);
    EXPECT_EQ(h.host().log().banner[0].op, "show");
    EXPECT_EQ(h.host().log().banner[0].kind, 0);
    EXPECT_EQ(h.host().log().banner[0].x, 0);
    EXPECT_EQ(h.host().log().banner[0].y, 0);
    EXPECT_EQ(h.count<resultadospvp>(), 0);
    EXPECT_TRUE(writes_since_open().empty()) << "nothing is saved before the hold";
}

TEST_F(panel, with_the_sound_off_the_panel_is_silent) {
    h.g().soundonoff = 0;
    h.host().log().clear();
    open(3);
    EXPECT_TRUE(h.host().log().sounds.empty());
}

TEST_F(panel, in_a_match_it_ends_the_pads_names_the_result_and_hides_the_banner_above) {
    h.g().bonusp2 = 1;
    h.w().create<joystickp1>(0, 0);
    h.w().create<joystickp2>(0, 0);
    // A second pad of the same kind shows that all of them are ended, not just the first one
    // found.
    h.w().create<joystickp1>(0, 0);
    h.host().log().clear();
    open(3);
    EXPECT_EQ(h.count<joystickp1>(), 0);
    EXPECT_EQ(h.count<joystickp2>(), 0);
    ASSERT_EQ(h.count<resultadospvp>(), 1);
    EXPECT_EQ(h.first<resultadospvp>()->x, 0);
    EXPECT_EQ(h.first<resultadospvp>()->y, 0);
    ASSERT_EQ(h.host().log().banner.size(), 1u);
    EXPECT_EQ(h.host().log().banner[0].x, 0);
    // The banner is given a place far above the screen, where an ordinary game puts it at y 0.
    EXPECT_EQ(h.host().log().banner[0].y, -999);
    // And it draws nothing at all while the result exists.
    h.host().record_draws(true);
    h.frame();
    EXPECT_TRUE(draws_of<image_op>(h, "fimdejogo").empty());
    EXPECT_TRUE(draws_of<image_op>(h, "gameoverc").empty());
    // These are the three places where the panel writes its numbers. Texts elsewhere are allowed.
    for (const auto& t : draws_of<kept_text>(h))
        EXPECT_FALSE(t.x == 240 && (t.y == 330 || t.y == 380 || t.y == 440)) << t.text;
}

TEST_F(panel, the_delay_runs_out_after_90_frames) {
    fimdejogo& p = open(0);
    h.frames(89);
    EXPECT_EQ(p.delay, 1);
    h.frame();
    EXPECT_EQ(p.delay, 0);
}

TEST_F(panel, the_count_gains_a_point_every_third_step_and_stops_at_the_score) {
    open(4);
    std::vector<double> counted;
    // Four points take twelve steps. The four frames after that would show a count running past
    // the score.
    for (int f = 0; f < 16; ++f) {
        h.frame();
        counted.push_back(h.g().pontosgameover);
    }
    EXPECT_EQ(counted, (std::vector<double>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4}));
}

TEST_F(panel, a_score_of_0_never_moves_the_count) {
    open(0);
    // Long enough for ten points at one every third step.
    h.frames(30);
    EXPECT_EQ(h.g().pontosgameover, 0);
}

TEST_F(panel, the_record_follows_the_count_in_its_own_mode_only) {
    struct record_case {
        double five_min;
        // Entry k holds the value expected after k + 1 points. The record stays at 10 through the
        // tenth point and moves with the eleventh, while the five-minute record of 11 moves only
        // with the twelfth.
        std::vector<double> recorde, recorde5min; // after each third step
    };
    // Record 10, five-minute record 11, a score of 12.
    const record_case cases[] = {
        {0, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 11, 12}, std::vector<double>(12, 11)},
        {1, std::vector<double>(12, 10), {11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 12}},
    };
    for (const record_case& c : cases) {
        // Each case has a harness of its own, since the first count would leave its raised record
        // behind for the second.
        game_harness local(1, seen_before);
        show_title(local);
        local.g().bonus5minchallenge = c.five_min;
        local.g().recorde = 10;
        local.g().recorde5min = 11;
        local.g().pontos = 12;
        local.w().create<fimdejogo>(240, 400);
        std::vector<double> r, r5;
        for (int point = 1; point <= 12; ++point) {
            local.frames(3);
            EXPECT_EQ(local.g().pontosgameover, point);
            r.push_back(local.g().recorde);
            r5.push_back(local.g().recorde5min);
        }
        EXPECT_EQ(r, c.recorde) << "five-minute " << c.five_min;
        EXPECT_EQ(r5, c.recorde5min) << "five-minute " << c.five_min;
    }
}

TEST_F(panel, a_normal_end_saves_the_record_and_xp_and_restarts_the_screen_once_counted) {
    h.g().recorde = 10;
    h.g().devicerecord = 11;
    h.g().player1vitorias = 2;
    h.g().player2vitorias = 3;
    h.g().timesplayed = 4;
    // Switched on by hand so that the restart can be seen to switch it off.
    h.w().views().enabled = true;
    open(12);
    // The id is kept because the restart replaces this object, and a pointer to the old one could
    // not be used afterwards.
    const auto before = h.first<controle>()->id();
    ASSERT_TRUE(h.banner.shown().has_value());
    // The count reaches 12 at the 36th step; the hold is first obeyed in the next frame.
    EXPECT_EQ(hold_until_gone(200), 37);
    // The device record comes last and is there only because 12 beats 11. The tp of 5 is the 4 set
    // above plus the game counted at creation.
    EXPECT_EQ(writes_since_open(), (writes_t{{"score", 12},
                                             {"tp", 5},
                                             {"ponewinn", 2},
                                             {"ptwowinn", 3},
                                             {"bonus2pativv", 0},
                                             {"devicerecordd", 12}}));
    EXPECT_EQ(h.g().devicerecord, 12);
    EXPECT_FALSE(h.w().views().enabled);
    EXPECT_FALSE(h.banner.shown().has_value());
    // The game screen is new, and the Game state came along.
    ASSERT_NE(h.first<controle>(), nullptr);
    EXPECT_NE(h.first<controle>()->id(), before);
    EXPECT_EQ(h.g().timesplayed, 5);
    EXPECT_EQ(h.g().recorde, 12);
    EXPECT_EQ(h.g().pontos, 0) << "the new screen's controller starts a new game";
}

TEST_F(panel, the_device_record_is_written_only_when_the_record_beats_it) {
    h.g().recorde = 10;
    // An equal record does not beat the device record, so no devicerecordd is written below.
    h.g().devicerecord = 10;
    open(0);
    // With nothing to count the score is already reached, and a normal end does not wait for the
    // 90-frame delay.
    ASSERT_EQ(hold_until_gone(5), 1) << "a score of 0 lets the hold restart at once";
    EXPECT_EQ(
        writes_since_open(),
        (writes_t{
            {"score", 10}, {"tp", 1}, {"ponewinn", 0}, {"ptwowinn", 0}, {"bonus2pativv", 0}}));
}

TEST_F(panel, a_hold_before_the_count_is_done_does_nothing_even_after_the_delay) {
    open(50);
    h.press(240, 200);
    // Fifty points need 150 steps. The delay is over by frame 90, with no more than 30 points
    // counted, so from there on only the unfinished count holds the press back.
    h.frames(149);
    EXPECT_EQ(h.g().pontosgameover, 49);
    EXPECT_EQ(h.count<fimdejogo>(), 1);
    h.frame();
    EXPECT_EQ(h.g().pontosgameover, 50);
    EXPECT_EQ(h.count<fimdejogo>(), 1) << "the held branch ran before this step's point";
    EXPECT_TRUE(writes_since_open().empty());
    // Frame 151 is the first whose input finds the count complete.
    h.frame();
    EXPECT_EQ(h.count<fimdejogo>(), 0);
}

TEST_F(panel, a_release_and_a_later_hold_restart_just_the_same) {
    open(1);
    h.press(240, 200);
    // This press comes too early, as the single point is counted at the third step.
    h.frame();
    h.release();
    // The count finishes during these frames. The panel must stay, which shows that the early
    // press was not remembered.
    h.frames(10);
    EXPECT_EQ(h.count<fimdejogo>(), 1) << "no hold, no restart";
    EXPECT_EQ(hold_until_gone(3), 1);
}

// A trackpad tap or a fast click goes down and comes up between two frames,
// through the same pointer and finger handling as every windowed backend:
// the frame that sees it holds, and only that frame.
TEST(panel_click, a_click_within_one_frame_restarts_once_the_count_is_done) {
    // Neither lambda captures anything, so both convert to plain function pointers and one loop
    // can run either kind of click.
    const struct {
        const char* what;
        void (*click)(finger_slots&, input_state&);
    } clicks[] = {
        {"the mouse",
         [](finger_slots& s, input_state& in) {
             s.mouse_down(240, 200, in);
             s.mouse_up(240, 200, in);
         }},
        {"a finger",
         [](finger_slots& s, input_state& in) {
             s.finger_down(7, 240, 200, in);
             s.finger_up(7, 240, 200, in);
         }},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.what);
        game_harness h(1, seen_before);
        show_title(h);
        h.g().pontos = 1; // counted at the third step
        h.w().create<fimdejogo>(240, 400);
        // Used for both clicks, so anything the first one left behind would affect the second.
        finger_slots slots;
        // Down and up both arrive before the next frame runs, so that frame is the only one that
        // can see the press.
        c.click(slots, h.w().input());
        h.frame();
        ASSERT_EQ(h.count<fimdejogo>(), 1) << "the count has not finished";
        // Six frames have now passed, twice what the single point needs.
        h.frames(5);
        ASSERT_EQ(h.g().pontosgameover, 1);
        ASSERT_EQ(h.count<fimdejogo>(), 1) << "the early click must not linger";
        h.writes.clear();
        c.click(slots, h.w().input());
        h.frame();
        EXPECT_EQ(h.count<fimdejogo>(), 0) << "the click did not restart";
        // The store began with firstloadd alone, so a score in it can only come from a save made
        // since then.
        EXPECT_TRUE(h.store.has("score"));
    }
}

TEST_F(panel, after_a_time_out_a_hold_restarts_after_the_delay_without_saving_score_or_xp) {
    h.g().bonus5minchallenge = 1;
    // Together with the five-minute mode set above, this value makes the end a time-out.
    h.g().rframes = -99;
    h.g().recorde = 10;
    h.g().devicerecord = 4;
    h.g().timesplayed = 6;
    h.w().views().enabled = true;
    h.host().log().clear();
    open(40);
    // Alarms come before input: the hold is obeyed in the 90th frame, with the count unfinished.
    std::vector<banner_call> calls;
    h.press(240, 200);
    int gone_at = -1;
    // Banner calls are gathered after every frame up to the restart, so that the single hide is
    // checked over the whole wait and not just in its last frame.
    for (int f = 1; f <= 100 && gone_at < 0; ++f) {
        h.frame();
        for (const banner_call& b : h.host().log().banner)
            calls.push_back(b);
        if (h.count<fimdejogo>() == 0) gone_at = f;
    }
    EXPECT_EQ(gone_at, 90);
    // Ninety frames give at most 30 of the 40 points, so this restart did not wait for the count.
    EXPECT_LT(h.g().pontosgameover, 40);
    // The record of 10 beats the device record of 4. No score or tp may appear beside it.
    EXPECT_EQ(writes_since_open(), (writes_t{{"devicerecordd", 10}}));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, "hide");
    EXPECT_FALSE(h.w().views().enabled);
    EXPECT_EQ(h.g().timesplayed, 7) << "the XP stays in memory for the next normal save";
}

TEST_F(panel, a_match_restarts_the_whole_game_after_the_delay_keeping_only_the_win_counters) {
    // The stored numbers differ from those set in memory below, so that after the restart each
    // value shows where it came from: a record of 30 was read from the store, while 33 would have
    // been left over.
    game_harness m(1, {{"score", 30}, {"tp", 9}, {"devicerecordd", 31}, {"firstloadd", 0}});
    show_title(m);
    m.g().bonusp2 = 1;
    m.g().player1vitorias = 4;
    m.g().player2vitorias = 5;
    m.g().recorde = 33;     // raised in the match: only the device record keeps it
    m.g().timesplayed = 12; // counted in memory, not saved
    // With a score of 0 the count is complete from the start, which leaves the delay as the only
    // thing that can hold the press back.
    m.g().pontos = 0;
    // The fixture's own mark belongs to its other harness, so this one needs a mark of its own.
    const std::size_t before = m.writes.size();
    m.w().create<fimdejogo>(240, 400);
    m.press(240, 200);
    m.frames(89);
    EXPECT_EQ(m.count<fimdejogo>(), 1) << "the match result waits out the delay";
    m.frame();
    EXPECT_EQ(m.count<fimdejogo>(), 0);
    writes_t got;
    for (std::size_t k = before; k < m.writes.size(); ++k)
        got.emplace_back(m.writes[k].key, m.writes[k].value);
    // The score and tp are missing on purpose, and bonus2pativv is 1 where a normal end writes 0.
    EXPECT_EQ(
        got,
        (writes_t{{"ponewinn", 4}, {"ptwowinn", 5}, {"bonus2pativv", 1}, {"devicerecordd", 33}}));
    // Start-up ran again: the file's record and XP are back.
    EXPECT_EQ(m.g().recorde, 30);
    EXPECT_EQ(m.g().timesplayed, 9);
    // Start-up reads back what the restart had just written: 33, not the 31 the store began with.
    EXPECT_EQ(m.g().devicerecord, 33);
    EXPECT_EQ(m.g().player1vitorias, 4);
    EXPECT_EQ(m.g().bonusp2, 1);
}

TEST_F(panel, the_score_marker_steps_every_20_points_up_to_100) {
    // Pairs on both sides of each step, such as 19 at x 90 and 20 at x 145. From 100 points on the
    // marker stays at 385.
    const std::pair<double, double> cases[] = {
        {0, 90},   {19, 90},  {20, 145}, {39, 145},  {40, 210},  {59, 210},  {60, 265},
        {79, 265}, {80, 325}, {99, 325}, {100, 385}, {119, 385}, {120, 385}, {999, 385}};
    open(0);
    h.host().record_draws(true);
    for (const auto& [counted, x] : cases) {
        h.g().pontos = counted;
        // Score and count are set equal so that the frame cannot add a point before it draws.
        h.g().pontosgameover = counted;
        h.frame();
        const auto d = draws_of<image_op>(h, "gameoverc");
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].x, x) << counted;
        EXPECT_EQ(d[0].y, 550) << counted;
        EXPECT_EQ(d[0].frame, 0);
    }
}

TEST_F(panel, it_draws_the_panel_the_counted_score_the_record_and_the_xp) {
    struct draw_case {
        double five_min, rframes;
        bool badge;
    };
    // An ordinary game, a five-minute game that ended before its time, and one that timed out.
    // Only the last earns the badge.
    const draw_case cases[] = {{0, 9000, false}, {1, 9000, false}, {1, -99, true}};
    for (const draw_case& c : cases) {
        game_harness local(1, seen_before);
        show_title(local);
        local.g().bonus5minchallenge = c.five_min;
        local.g().rframes = c.rframes;
        local.g().recorde = 21;
        local.g().recorde5min = 17;
        local.g().timesplayed = 4;
        local.g().pontos = 3;
        local.w().create<fimdejogo>(240, 400);
        local.host().record_draws(true);
        local.frames(6); // two points counted
        std::vector<draw_record> ours;
        bool after_panel = false;
        // Skips what the rest of the screen draws first and collects from the panel's image on.
        // Six draws are enough for the panel, the marker, three numbers and the badge. Without a
        // badge the sixth may belong to something else, so only five are required below.
        for (const draw_record& d : local.host().log().draws) {
            after_panel |= drawn_image(d) == "fimdejogo";
            if (after_panel && ours.size() < 6) ours.push_back(d);
        }
        ASSERT_GE(ours.size(), 5u);
        EXPECT_EQ(drawn_image(ours[0]), "fimdejogo");
        EXPECT_EQ(std::get<image_op>(ours[0].op).x, 240);
        EXPECT_EQ(std::get<image_op>(ours[0].op).y, 400);
        EXPECT_EQ(drawn_image(ours[1]), "gameoverc");
        const struct {
            std::string text;
            double y;
        } texts[] = {{"2", 330}, {c.five_min == 1 ? "17" : "21", 380}, {"5", 440}};
        for (int k = 0; k < 3; ++k) {
            // The first two draws are the panel and its marker, hence the offset of 2. get_if
            // gives null when the draw is not a text, and the assertion then stops before it is
            // used.
            const auto* t = std::get_if<kept_text>(&ours[static_cast<std::size_t>(2 + k)].op);
            ASSERT_TRUE(t) << "draw " << 2 + k << " is a text";
            EXPECT_EQ(t->text, texts[k].text);
            EXPECT_EQ(t->x, 240);
            EXPECT_EQ(t->y, texts[k].y);
            EXPECT_EQ(t->font, font_id::recorde);
            EXPECT_EQ(t->h, halign::center);
            EXPECT_EQ(t->v, valign::middle);
        }
        if (c.five_min == 1) {
            EXPECT_EQ(std::get<kept_text>(ours[4].op).colour, white)
                << "the XP is white in that mode";
        }
        const auto badge = draws_of<image_op>(local, "best5min");
        ASSERT_EQ(badge.size(), c.badge ? 1u : 0u);
        if (c.badge) {
            EXPECT_EQ(badge[0].x, 240);
            EXPECT_EQ(badge[0].y, 385);
            EXPECT_EQ(drawn_image(ours[5]), "best5min") << "the badge comes last";
        }
    }
}

// The panel sets no colour for its numbers, except white for the XP in
// five-minute mode: a colour left over from an earlier draw shows through.
TEST_F(panel, only_five_minute_mode_turns_the_xp_white_over_a_leftover_colour) {
    for (const double five_min : {0.0, 1.0}) {
        game_harness local(1, seen_before);
        show_title(local);
        local.g().bonus5minchallenge = five_min;
        local.g().pontos = 0;
        local.w().create<fimdejogo>(240, 400);
        local.host().record_draws(true);
        // Set right before the frame, so a number for which the panel chooses no colour comes out
        // yellow.
        local.host().painter().set_colour(yellow);
        local.frame();
        std::vector<rgb> colours; // score, record, XP
        for (const auto& d : draws_of<kept_text>(local))
            if (d.x == 240 && (d.y == 330 || d.y == 380 || d.y == 440)) colours.push_back(d.colour);
        // The XP is drawn last, so its white must not show in the score or the record, which stay
        // yellow in both modes.
        const rgb xp = five_min == 1 ? white : yellow;
        EXPECT_EQ(colours, (std::vector<rgb>{yellow, yellow, xp})) << "five-minute " << five_min;
    }
}

} // namespace
} // namespace sky::test
