// Flap requests (the Z key, the pad) that cannot be honoured are dropped,
// and no body ever falls out of the world without a crash.
#include <gtest/gtest.h>

#include "crash_support.hpp"
#include "modes/acaboupvp.hpp"
#include "scoring/fimdejogo.hpp"

namespace sky::test {
namespace {

// The title's character hangs at (240, 400) with no motion at all.
void expect_waiting(game_harness& h, const char* when) {
    zupo* z = h.first<zupo>();
    // ASSERT_NE returns from this helper only; the calling test carries on.
    ASSERT_NE(z, nullptr) << when;
    EXPECT_EQ(z->y, 400) << when;
    EXPECT_EQ(z->vspeed, 0) << when;
    EXPECT_EQ(z->gravity, 0) << when;
    EXPECT_EQ(h.g().pulap1, 0) << when << ": the request is dropped";
}

TEST(flap_requests, the_title_character_never_flaps_and_the_next_game_starts_clean) {
    game_harness h;
    show_title(h);
    // Drops whatever the title played, so the list afterwards covers the request and the start tap
    // alone.
    h.sounds.clear();
    h.key(key::z);
    h.frames(60);
    expect_waiting(h, "Z on the title");
    EXPECT_TRUE(h.sounds.empty());
    start_game(h);
    // The flap sets -12 and gravity adds 0.8 in the same frame; a request kept from the title
    // could show as a second bump in the sounds below.
    EXPECT_DOUBLE_EQ(h.first<zupo>()->y, 400 - 11.2) << "the start tap's own flap, nothing more";
    EXPECT_EQ(h.sounds, std::vector<std::string>{"bump"});
}

TEST(flap_requests, a_request_after_the_crash_is_not_kept_for_the_next_game) {
    game_harness h(1, {{"firstloadd", 0}});
    show_title(h);
    start_game(h);
    ASSERT_TRUE(h.until([&] { return h.count<fimdejogo>() == 1; }, 300));
    h.key(key::z); // the match-over marker is up: no flap can come of it
    EXPECT_EQ(h.count<acaboupvp>(), 1);
    // Kept down until the restart has removed the panel; y 200 is above the start zone, so it
    // cannot begin a game on the new title.
    h.press(240, 200);
    ASSERT_TRUE(h.until([&] { return h.count<fimdejogo>() == 0; }, 300));
    h.release();
    h.frames(30);
    expect_waiting(h, "the title after the restart");
}

TEST(flap_requests, with_the_match_over_marker_up_a_request_is_dropped_not_kept) {
    game_harness h;
    // Level flight has speed and gravity at 0, so any flap would leave a speed behind.
    zupo& z = start_level_flight(h);
    h.w().create<acaboupvp>(0, 0);
    h.key(key::z);
    EXPECT_EQ(z.vspeed, 0) << "no flap";
    EXPECT_EQ(h.g().pulap1, 0);
}

TEST(no_fall_out_of_the_world, a_flyer_too_fast_for_the_floor_crashes_there) {
    const struct {
        const char* what;
        double y, vspeed;
    } cases[] = {
        {"shot straight through the floor in one frame", 600, 300},
        {"falling from far above the screen", -40000, 0},
    };
    for (const auto& c : cases) {
        game_harness h;
        zupo& z = start_level_flight(h);
        z.y = c.y;
        z.vspeed = c.vspeed;
        // start_level_flight cleared the gravity. At 0.8 a frame the fall from -40000 takes about
        // 319 frames, well inside the 600 allowed.
        z.gravity = 0.8;
        bool one_body = true;
        const bool landed = h.until(
            [&] {
                // Sampled at each check of the wait; &= keeps one failure from being overwritten
                // by later good frames.
                one_body &= p1_bodies(h) == 1;
                return h.count<fimdejogo>() == 1;
            },
            600);
        EXPECT_TRUE(landed) << c.what;
        EXPECT_TRUE(one_body) << c.what;
        ASSERT_NE(h.first<zupo_morreu>(), nullptr) << c.what;
        EXPECT_EQ(h.first<zupo_morreu>()->y, 680) << c.what;
    }
}

TEST(no_fall_out_of_the_world, a_dead_body_with_no_floor_under_it_lands_all_the_same) {
    game_harness h;
    show_title(h); // no floor tile before the start
    // Starts 20 below the resting height, so landing has to lift it to 680 without a tile's
    // contact.
    h.w().create<zupo_morreu>(240, 700);
    ASSERT_TRUE(h.until([&] { return h.count<fimdejogo>() == 1; }, 100));
    EXPECT_EQ(h.first<zupo_morreu>()->y, 680);
    h.frames(10);
    EXPECT_EQ(h.first<zupo_morreu>()->y, 680) << "and it stays there";
}

} // namespace
} // namespace sky::test
