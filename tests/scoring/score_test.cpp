// Scoring: one point per wall, double points below the record, the
// new-record event once per game, and the spare life it grants.
#include <gtest/gtest.h>

#include <algorithm>

#include "course/cano.hpp"
#include "course/cano2.hpp"
#include "support/scenario.hpp"

namespace sky::test {
namespace {

// A game under way with the flyer hovering at y 400, inside every gap sent
// at 400, and no timer walls.
class scoring : public ::testing::Test {
  protected:
    void SetUp() override { begin(); }
    // Kept apart from SetUp so that a test can start a second game in the same harness. Height,
    // speed and gravity are all set, because any one left over would carry the flyer away from the
    // gap.
    void begin() {
        show_title(h);
        start_game(h);
        zupo* z = h.first<zupo>();
        z->y = 400;
        z->vspeed = 0;
        z->gravity = 0;
        h.g().frames = -100000;
    }
    // Sends a wall from x 330 and steps until it is well past the flyer.
    template <class Wall = cano> Wall& pass_wall() {
        // At 6 a frame the wall covers 180 in 30 frames, from 330 to 150. It reaches the flyer's x
        // of 240 in the fifteenth, which leaves fifteen more in which a second point would show.
        Wall& w = h.w().create<Wall>(330, 400);
        w.set_motion(180, 6);
        h.frames(30);
        return w;
    }
    int count_sound(const std::string& name) {
        return static_cast<int>(std::count(h.sounds.begin(), h.sounds.end(), name));
    }
    game_harness h;
};

// The point clears ativo, which keeps a wall from scoring again while it moves on. Both kinds of
// wall follow the rule.
TEST_F(scoring, each_wall_scores_once_when_the_flyer_reaches_its_x) {
    cano& first = pass_wall();
    EXPECT_EQ(h.g().pontos, 1);
    EXPECT_EQ(first.ativo, 0);
    cano2& wide = pass_wall<cano2>();
    EXPECT_EQ(h.g().pontos, 2);
    EXPECT_EQ(wide.ativo, 0);
    EXPECT_EQ(count_sound("ponto"), 2);
    ASSERT_NE(h.first<zupo>(), nullptr) << "the gap let the flyer through";
}

TEST_F(scoring, the_point_comes_in_the_first_frame_with_the_wall_at_or_left_of_the_flyer) {
    cano& w = h.w().create<cano>(258, 400);
    w.set_motion(180, 6);
    h.frame(); // 252: overlapping, not reached
    h.frame(); // 246
    EXPECT_EQ(h.g().pontos, 0);
    h.frame(); // 240: reached
    EXPECT_EQ(w.x, 240);
    EXPECT_EQ(h.g().pontos, 1);
}

// The wall stands at 250, close enough to overlap but right of 240. With podemover at 0 it never
// gets there, so it stays active after twenty frames.
TEST_F(scoring, an_overlapping_wall_that_stops_short_scores_nothing) {
    cano& w = h.w().create<cano>(250, 400);
    h.g().podemover = 0;
    h.frames(20);
    EXPECT_EQ(w.ativo, 1);
    EXPECT_EQ(h.g().pontos, 0);
    EXPECT_EQ(count_sound("ponto"), 0);
}

// Score and record before the wall, and the score expected after it.
struct double_case {
    double pontos, recorde, expected;
};

// The choice looks at the score before the point: 4 is below 5 and gains two, giving 6, while 5 is
// level with the record and gains one, also giving 6.
TEST_F(scoring, double_points_add_two_below_the_record_and_one_from_it) {
    const double_case cases[] = {
        {0, 5, 2}, {3, 5, 5},  {4, 5, 6}, // lands on the record plus one, never over it
        {5, 5, 6}, {9, 5, 10},
    };
    for (const auto& c : cases) {
        h.g().bonus2xpoints = 1;
        h.g().umavidaporjogo = 0; // the event is tested on its own
        h.g().recorde = c.recorde;
        h.g().pontos = c.pontos;
        pass_wall();
        EXPECT_EQ(h.g().pontos, c.expected) << c.pontos << " with record " << c.recorde;
    }
}

// The event needs a score of record plus one, so with a record of 2 the third wall brings it. It
// clears umavidaporjogo, and that flag, not vida, blocks a second grant: vida is emptied by hand
// and stays 0.
TEST_F(scoring, the_new_record_event_comes_once_and_grants_the_spare_life) {
    h.g().recorde = 2;
    pass_wall();
    pass_wall();
    EXPECT_EQ(count_sound("recorde"), 0);
    EXPECT_EQ(h.g().vida, 0);
    pass_wall(); // 3 = record + 1
    EXPECT_EQ(count_sound("recorde"), 1);
    EXPECT_EQ(h.g().vida, 1);
    EXPECT_EQ(h.g().umavidaporjogo, 0);
    h.g().vida = 0; // spent
    pass_wall();
    pass_wall();
    EXPECT_EQ(count_sound("recorde"), 1);
    EXPECT_EQ(h.g().vida, 0) << "one spare life per game";
    EXPECT_EQ(h.g().recorde, 2) << "the record itself is raised only at game-over";
}

// Two points jump from 5 to 7 without ever showing the record of 6 itself. The event still comes,
// as 7 is the record plus one.
TEST_F(scoring, the_event_with_double_points_from_one_below_the_record) {
    h.g().bonus2xpoints = 1;
    h.g().recorde = 6;
    h.g().pontos = 5;
    pass_wall();
    EXPECT_EQ(h.g().pontos, 7);
    EXPECT_EQ(count_sound("recorde"), 1);
    EXPECT_EQ(h.g().vida, 1);
}

TEST_F(scoring, without_the_extra_life_switch_the_event_only_sounds) {
    h.g().bonusextralife = 0;
    h.g().recorde = 1;
    pass_wall();
    pass_wall();
    EXPECT_EQ(count_sound("recorde"), 1);
    EXPECT_EQ(h.g().vida, 0);
}

// The second wall makes 2, one above the five-minute record of 1. Measured against the normal
// record of 10 there would be no sound yet.
TEST_F(scoring, the_five_minute_challenge_measures_against_its_own_record) {
    h.g().bonus5minchallenge = 1;
    h.g().recorde = 10;
    h.g().recorde5min = 1;
    pass_wall();
    EXPECT_EQ(count_sound("recorde"), 0);
    pass_wall();
    EXPECT_EQ(count_sound("recorde"), 1);
    EXPECT_EQ(h.g().vida, 1);
}

// The stored record was not raised during the first game, so the second wall of the new game is
// again one above it. The sounds are cleared so that the first game's event is not counted twice.
TEST_F(scoring, a_new_game_brings_the_event_back) {
    h.g().recorde = 1;
    pass_wall();
    pass_wall();
    EXPECT_EQ(count_sound("recorde"), 1);
    // The frame after the request lets the restart happen before begin() brings up the title and
    // starts again.
    h.w().restart_screen();
    h.frame();
    h.sounds.clear();
    begin();
    pass_wall();
    pass_wall();
    EXPECT_EQ(count_sound("recorde"), 1);
}

// The set-up has already started the game with the sound on, which is why one sound is in the
// list. The second wall also reaches the record event, and that stays silent too.
TEST_F(scoring, sounds_stay_silent_with_the_sound_switch_off) {
    h.g().soundonoff = 0;
    h.g().recorde = 1;
    pass_wall();
    pass_wall();
    EXPECT_EQ(h.g().pontos, 2);
    EXPECT_TRUE(h.sounds.size() == 1 && h.sounds[0] == "bump") << "only the start flap was heard";
}

} // namespace
} // namespace sky::test
