// The five-minute challenge: the clock's text, counting flying time only over
// every game of one challenge, the time-out in mid-air and the lock it leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/destroy_all.hpp"
#include "modes/relogiotik.hpp"
#include "player/zupo_morreu.hpp"
#include "scoring/fimdejogo.hpp"
#include "screens/bigzupo.hpp"
#include "screens/bt05a.hpp"
#include "screens/clock_text.hpp"
#include "screens/nooo.hpp"
#include "support/scenario.hpp"

namespace sky::test {
namespace {

// The band edges of every minute; the first and last seconds are covered
// with the title's texts.
TEST(five_minute_clock, each_band_edge_shows_the_started_second) {
    struct row {
        double rframes;
        const char* text;
    };
    const row rows[] = {
        {7201, "04:01"}, {7200, "04:00"}, {7199, "04:00"}, {7171, "04:00"}, {7170, "03:59"},
        {5400, "03:00"}, {5399, "03:00"}, {3601, "02:01"}, {3600, "02:00"}, {3599, "02:00"},
        {3570, "01:59"}, {1801, "01:01"}, {1771, "01:00"}, {31, "00:02"},
    };
    for (const row& r : rows) {
        double minutos = -7, segundos = -7;
        clock_fields(r.rframes, minutos, segundos);
        EXPECT_LE(segundos, 0) << r.rframes;
        EXPECT_EQ(clock_text(minutos, segundos), r.text) << r.rframes;
    }
}

TEST(five_minute_clock, a_full_band_minute_shows_as_the_next_minute_and_clears_the_seconds) {
    double minutos = 0, segundos = 0;
    clock_fields(1799, minutos, segundos); // band 0, 59.97 seconds
    EXPECT_EQ(minutos, 0);
    EXPECT_EQ(clock_text(minutos, segundos), "01:00");
    EXPECT_EQ(segundos, 0);
    clock_fields(1800, minutos, segundos); // band 1, exactly on the minute
    EXPECT_EQ(minutos, 1);
    EXPECT_EQ(clock_text(minutos, segundos), "01:00");
}

// A challenge armed on the title through its switch.
class challenge : public ::testing::Test {
  protected:
    challenge() : h(3, {{"firstloadd", 0}, {"score", 40}}) {
        show_title(h);
        arm();
    }
    // The challenge switch of the bonus menu, on the title.
    void arm() {
        ASSERT_EQ(h.g().bonus5minchallenge, 0);
        h.tap(150, 425);
        ASSERT_EQ(h.g().bonus5minchallenge, 1);
    }
    void disarm() {
        ASSERT_EQ(h.g().bonus5minchallenge, 1);
        h.tap(150, 425);
        ASSERT_EQ(h.g().bonus5minchallenge, 0);
        EXPECT_EQ(h.count<relogiotik>(), 0);
        EXPECT_EQ(h.g().recorde5min, 1);
    }
    // Starts a game and keeps the flyer out of harm's way.
    void fly(int frames) {
        start_game(h);
        park_flyer(h);
        h.frames(frames - 1);
    }
    // Drops the flyer onto the floor, waits for the panel and holds until
    // the title is back. The clock must not move meanwhile.
    void crash_and_hold() {
        zupo* z = h.first<zupo>();
        z->x = 240;
        z->y = 660;
        z->vspeed = 10;
        h.frame();
        const double left = h.g().rframes;
        ASSERT_TRUE(h.until([&] { return h.count<fimdejogo>() == 1; }, 300));
        h.press(240, 200);
        ASSERT_TRUE(h.until([&] { return h.count<fimdejogo>() == 0; }, 300));
        h.release();
        show_title(h);
        EXPECT_EQ(h.g().rframes, left) << "the crash, the panel and the title stop the clock";
    }
    std::string shown_clock() {
        for (const auto& d : draws_of<kept_text>(h))
            if (d.y == 755) return d.text;
        return "";
    }
    game_harness h;
};

TEST_F(challenge, counts_flying_time_only_and_shows_it_under_the_play) {
    h.host().record_draws(true);
    EXPECT_EQ(h.g().rframes, 9000);
    h.frames(100);
    EXPECT_EQ(h.g().rframes, 9000) << "the title does not count";
    EXPECT_EQ(shown_clock(), "") << "no time under the title";

    start_game(h);
    park_flyer(h);
    EXPECT_EQ(h.g().rframes, 8999) << "the start tap's frame counts";
    EXPECT_EQ(shown_clock(), "05:00");
    h.frames(29);
    EXPECT_EQ(shown_clock(), "05:00") << "the first 30 frames";
    h.frame();
    EXPECT_EQ(shown_clock(), "04:59");
    // The yellow digits at (240, 755), drawn last, over their black outline.
    std::vector<drawn<kept_text>> clock;
    for (const auto& d : draws_of<kept_text>(h))
        if (d.text == "04:59") clock.push_back(d);
    ASSERT_GT(clock.size(), 1u);
    EXPECT_EQ(clock.back().colour, yellow);
    EXPECT_EQ(clock.back().x, 240);
    EXPECT_EQ(clock.back().y, 755);
    for (std::size_t i = 0; i + 1 < clock.size(); ++i) {
        EXPECT_EQ(clock[i].colour, black) << i;
        EXPECT_NEAR(clock[i].x, 240, 5) << i;
        EXPECT_NEAR(clock[i].y, 755, 5) << i;
    }
}

// The badge fades in at the start of every game and leaves its opacity in
// the drawing state; the clock is drawn after it (in the first game) or
// after the last frame's badge (in the games after, when the clock came
// back with the screen) and must not take it up.
TEST_F(challenge, the_clock_is_opaque_while_the_badge_fades_in) {
    h.host().record_draws(true);
    for (int game = 1; game <= 2; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        start_game(h);
        park_flyer(h);
        bool faded_badge = false;
        for (int f = 0; f < 14; ++f) {
            int clocks = 0;
            for (const auto& d : draws_of<kept_text>(h)) {
                if (d.x == 64 && d.y == 64 && d.alpha < 0.99) faded_badge = true;
                if (d.x == 240 && d.y == 755 && d.colour == yellow) {
                    ++clocks;
                    EXPECT_EQ(d.alpha, 1) << "frame " << f;
                }
            }
            EXPECT_EQ(clocks, 1) << "frame " << f;
            h.frame();
        }
        EXPECT_TRUE(faded_badge) << "the badge did not fade in: nothing to leak";
        h.frames(80); // until the floor lies under the flyer
        crash_and_hold();
    }
}

TEST_F(challenge, one_challenge_runs_over_three_games_and_times_out_in_the_third) {
    fly(3000);
    EXPECT_EQ(h.g().rframes, 6000);
    crash_and_hold();
    EXPECT_EQ(h.count<relogiotik>(), 1) << "the clock comes back with the screen";
    EXPECT_EQ(h.g().timesplayed, 1);

    fly(3000);
    EXPECT_EQ(h.g().rframes, 3000);
    crash_and_hold();
    EXPECT_EQ(h.g().timesplayed, 2);

    fly(2999);
    EXPECT_EQ(h.g().rframes, 1);
    EXPECT_EQ(h.count<fimdejogo>(), 0);
    h.frame(); // the last frame of flying time
    EXPECT_EQ(h.g().rframes, 0);
    EXPECT_EQ(h.count<fimdejogo>(), 0);
    h.frame(); // counted out: the time-out
    EXPECT_EQ(h.g().rframes, -99);
    EXPECT_EQ(h.g().podemover, 0);
    EXPECT_EQ(h.count<fimdejogo>(), 1);
    EXPECT_EQ(h.g().timesplayed, 3);
}

TEST_F(challenge, the_time_out_freezes_the_flyer_in_mid_air_and_locks_the_start) {
    h.g().rframes = 40;
    start_game(h);
    h.host().record_draws(true);
    // Keep it flapping around the middle of the screen, clear of the first wall.
    zupo* z = nullptr;
    while (h.count<fimdejogo>() == 0) {
        z = h.first<zupo>();
        ASSERT_NE(z, nullptr) << "the flyer must still be in the air";
        if (z->y > 420)
            h.tap(240, 300);
        else
            h.frame();
    }
    EXPECT_EQ(shown_clock(), "00:00");
    const double y_at_time_out = z->y;
    const double vspeed = z->vspeed + z->gravity;
    h.frame(); // it moves once more, then freezes at the end step
    EXPECT_DOUBLE_EQ(z->y, y_at_time_out + vspeed) << "one more frame of flight";
    const double frozen = z->y;
    EXPECT_EQ(z->vspeed, 0);
    h.tap(240, 300); // taps do nothing now
    h.frames(60);
    EXPECT_EQ(h.first<zupo>(), z);
    EXPECT_EQ(z->y, frozen);
    EXPECT_EQ(shown_clock(), "00:00") << "the text stays at zero for the rest of the game";
    EXPECT_EQ(draws_of<image_op>(h, "best5min").size(), 1u);

    // After the panel's delay a hold brings the title back, saving no record or XP.
    const std::size_t writes = h.writes.size();
    h.press(240, 200);
    ASSERT_TRUE(h.until([&] { return h.count<fimdejogo>() == 0; }, 120));
    h.release();
    for (std::size_t k = writes; k < h.writes.size(); ++k)
        EXPECT_TRUE(h.writes[k].key != "score" && h.writes[k].key != "tp") << h.writes[k].key;
    show_title(h);
    EXPECT_EQ(h.g().rframes, -99);

    // Locked: the start tap only flashes; switching off does not unlock.
    h.tap(240, 700);
    EXPECT_EQ(h.count<nooo>(), 1);
    EXPECT_EQ(h.g().podemover, 0);
    disarm();
    h.frames(20);
    h.tap(240, 700);
    EXPECT_EQ(h.g().podemover, 0);
    EXPECT_EQ(h.g().rframes, -99);

    // Switching on again arms a fresh five minutes, and the start works.
    arm();
    EXPECT_EQ(h.g().rframes, 9000);
    h.frames(20);
    start_game(h);
    EXPECT_EQ(h.g().podemover, 1);
    EXPECT_EQ(h.g().rframes, 8999);
    EXPECT_EQ(shown_clock(), "05:00");
}

TEST_F(challenge, the_colour_panel_holds_the_clock) {
    h.g().rframes = 1;
    fly(1);
    EXPECT_EQ(h.g().rframes, 0);
    h.host().record_draws(true);
    h.w().create<bt05a>(0, 0);
    h.frames(10);
    EXPECT_EQ(h.g().rframes, 0);
    EXPECT_EQ(h.count<fimdejogo>(), 0) << "no time-out under the colour panel";
    EXPECT_EQ(shown_clock(), "");
    destroy_all<bt05a>(h.w());
    h.frame();
    EXPECT_EQ(h.count<fimdejogo>(), 1);
}

TEST_F(challenge, under_the_colour_panel_the_clock_stops_and_then_goes_on_from_there) {
    fly(10);
    h.g().rframes = 500; // 00:17 left
    h.host().record_draws(true);
    h.frame();
    EXPECT_EQ(shown_clock(), "00:17");
    EXPECT_EQ(h.g().rframes, 499);
    h.w().create<bt05a>(0, 0);
    for (int f = 0; f < 40; ++f) {
        h.frame();
        ASSERT_EQ(h.g().rframes, 499) << "frame " << f << " under the panel";
        ASSERT_EQ(shown_clock(), "") << "frame " << f;
    }
    destroy_all<bt05a>(h.w());
    h.frame();
    EXPECT_EQ(shown_clock(), "00:17") << "the time the panel stopped it at";
    EXPECT_EQ(h.g().rframes, 498);
}

TEST_F(challenge, the_title_shows_the_time_left_between_games) {
    fly(1000);
    crash_and_hold();
    h.host().record_draws(true);
    h.frame();
    bool shown = false;
    for (const auto& d : draws_of<kept_text>(h))
        if (d.x == 360 && d.y == 305) shown = d.text == "04:27";
    EXPECT_TRUE(shown) << "8000 frames left";
}

TEST_F(challenge, a_whole_game_restart_ends_the_challenge) {
    fly(100);
    h.key(key::space);
    h.frame();
    EXPECT_EQ(h.count<relogiotik>(), 0);
    EXPECT_EQ(h.g().bonus5minchallenge, 0);
    EXPECT_EQ(h.g().rframes, 9000);
}

} // namespace
} // namespace sky::test
