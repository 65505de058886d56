// The magic shield: one per game screen, harmless wall bodies while it
// exists, the 90-frame countdown from its first contact, and its blink.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "course/bcolisao.hpp"
#include "course/piso.hpp"
#include "player/crash_support.hpp"
#include "player/escudo.hpp"
#include "scoring/fimdejogo.hpp"

namespace sky::test {
namespace {

// A level flight whose start tap made a shield.
class shield : public ::testing::Test {
  protected:
    shield() {
        h.g().bonusmagicshield = 1;
        start_level_flight(h);
    }
    // Frames until the shield first touches something, at most `limit`.
    int frames_to_first_contact(int limit) {
        for (int f = 1; f <= limit; ++f) {
            h.frame();
            if (escudo* s = h.first<escudo>(); s && s->autodestruir == 1) return f;
        }
        return -1;
    }
    game_harness h;
};

TEST_F(shield, the_start_tap_makes_the_one_shield_of_the_screen) {
    ASSERT_EQ(h.count<escudo>(), 1);
    EXPECT_EQ(h.g().umescudoporpartida, 0);
    const escudo& s = *h.first<escudo>();
    EXPECT_EQ(s.autodestruir, 0);
    EXPECT_EQ(s.energia, 90);
    EXPECT_EQ(s.x, h.first<zupo>()->x);
    EXPECT_EQ(s.y, h.first<zupo>()->y) << "it follows the flyer";
    h.tap(240, 300);
    EXPECT_EQ(h.count<escudo>(), 1) << "no second one while it lasts";
}

TEST_F(shield, wall_bodies_do_no_harm_until_90_frames_after_the_first_contact) {
    send_wall_at<cano>(h, 350, 700);
    ASSERT_EQ(frames_to_first_contact(20), 7) << "the shield reaches further than the flyer";
    escudo& s = *h.first<escudo>();
    EXPECT_EQ(s.energia, 89) << "the first end step of the countdown";
    // The flyer passes right through the wall's body.
    bool overlapped = false;
    for (int f = 1; f <= 88; ++f) {
        h.frame();
        ASSERT_EQ(h.count<zupo>(), 1) << f;
        ASSERT_EQ(h.count<escudo>(), 1) << f;
        for (bcolisao1* b : h.w().all<bcolisao1>())
            overlapped |= b->bbox() && h.first<zupo>()->bbox() &&
                          b->bbox()->left < h.first<zupo>()->bbox()->right &&
                          h.first<zupo>()->bbox()->left < b->bbox()->right;
    }
    EXPECT_TRUE(overlapped);
    EXPECT_EQ(s.energia, 1);
    h.frame();
    EXPECT_EQ(h.count<escudo>(), 0) << "gone at the end step of the 90th frame";
    EXPECT_EQ(h.count<zupo>(), 1);
}

TEST_F(shield, the_flyer_crashes_at_once_if_it_is_inside_a_wall_when_the_shield_ends) {
    send_wall_at<cano>(h, 350, 700);
    ASSERT_EQ(frames_to_first_contact(20), 7);
    h.frames(85);
    // A wall whose body already holds the flyer; touching it does not restart the countdown.
    send_wall_at<cano>(h, 266, 700);
    h.frames(3);
    ASSERT_EQ(h.count<escudo>(), 1);
    EXPECT_EQ(h.first<escudo>()->energia, 1);
    EXPECT_EQ(h.count<zupo>(), 1);
    h.frame(); // the contact of this frame is still covered; the end step ends the shield
    EXPECT_EQ(h.count<escudo>(), 0);
    EXPECT_EQ(h.count<zupo>(), 1);
    h.frame();
    EXPECT_EQ(h.count<zupo>(), 0);
    EXPECT_EQ(h.count<zupo_morreu>(), 1);
}

TEST_F(shield, the_floor_ends_the_flight_even_with_a_shield_and_starts_its_countdown) {
    zupo& z = *h.first<zupo>();
    z.gravity = h.g().gravidade;
    ASSERT_TRUE(h.until([&] { return h.count<zupo>() == 0; }, 100));
    ASSERT_EQ(h.count<escudo>(), 1);
    EXPECT_EQ(h.first<escudo>()->autodestruir, 1);
    EXPECT_EQ(h.count<zupo_morreu>(), 1);
    // It stays on the dead body until its time runs out.
    const zupo_morreu& m = *h.first<zupo_morreu>();
    h.frame();
    ASSERT_EQ(h.count<escudo>(), 1);
    EXPECT_EQ(h.first<escudo>()->x, m.x);
    EXPECT_EQ(h.first<escudo>()->y, m.y);
    ASSERT_TRUE(h.until([&] { return h.count<escudo>() == 0; }, 100));
}

TEST_F(shield, the_countdown_starts_on_a_contact_made_in_a_crash_state) {
    // A shield that has touched nothing yet, on a dead body falling to the floor.
    h.w().destroy(*h.first<escudo>());
    h.frame();
    h.g().umescudoporpartida = 1;
    zupo& z = *h.first<zupo>();
    z.gravity = 0;
    h.w().destroy(z); // no spare life: the dead body jumps and falls
    escudo& s = h.w().create<escudo>(240, 388);
    ASSERT_EQ(h.count<zupo_morreu>(), 1);
    ASSERT_TRUE(h.until([&] { return s.autodestruir == 1; }, 60));
    EXPECT_EQ(h.count<zupo_morreu>(), 1);
    EXPECT_EQ(s.energia, 89);
    h.frames(88);
    EXPECT_EQ(h.count<escudo>(), 1);
    h.frame();
    EXPECT_EQ(h.count<escudo>(), 0);
}

TEST_F(shield, after_it_has_run_out_no_later_tap_makes_a_lasting_shield) {
    escudo& s = *h.first<escudo>();
    s.autodestruir = 1;
    ASSERT_TRUE(h.until([&] { return h.count<escudo>() == 0; }, 100));
    for (int k = 0; k < 3; ++k) {
        h.tap(240, 300);
        EXPECT_EQ(h.count<escudo>(), 0);
        h.first<zupo>()->vspeed = 0;
        h.first<zupo>()->gravity = 0;
    }
    EXPECT_EQ(h.g().umescudoporpartida, 0);
}

TEST_F(shield, the_next_game_screen_allows_one_again) {
    h.first<escudo>()->autodestruir = 1;
    ASSERT_TRUE(h.until([&] { return h.count<escudo>() == 0; }, 100));
    h.w().restart_screen();
    h.frame();
    show_title(h);
    start_game(h);
    EXPECT_EQ(h.count<escudo>(), 1);
}

TEST_F(shield, it_blinks_three_frames_in_four_once_dying_counted_from_its_creation) {
    escudo& s = *h.first<escudo>();
    h.host().record_draws(true);
    // Whole: shown every frame; the phase runs from the creation on.
    std::vector<double> phases;
    for (int f = 0; f < 6; ++f) {
        h.frame();
        EXPECT_EQ(draws_of<image_op>(h, "escudo").size(), 1u);
        phases.push_back(s.auxanim);
    }
    // Created in the start frame's press with phase 0; one end step there, 60
    // frames of settling, then these six.
    const double first = std::fmod(61 + 1, 4);
    for (std::size_t k = 0; k < phases.size(); ++k)
        EXPECT_EQ(phases[k], std::fmod(first + static_cast<double>(k), 4));
    s.autodestruir = 1;
    std::vector<bool> shown;
    for (int f = 0; f < 8; ++f) {
        h.frame();
        shown.push_back(!draws_of<image_op>(h, "escudo").empty());
        EXPECT_EQ(shown.back(), s.auxanim < 3);
    }
    int hidden = 0;
    for (const bool b : shown)
        hidden += !b;
    EXPECT_EQ(hidden, 2);
}

} // namespace
} // namespace sky::test
