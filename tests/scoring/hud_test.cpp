// The score at the top centre and the record badge at the top left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "platform/runtime/numeric.hpp"
#include "scoring/record.hpp"
#include "support/drawn_box.hpp"
#include "support/scenario.hpp"

namespace sky::test {
namespace {

// Checks the score and the record badge by reading back what a frame drew. Each test begins on the
// title with drawing recorded and a record of 23, a number the tests never use as a score, so a
// text "23" can only be the badge's. The usual path is to set the game state, run a frame and then
// filter that frame's draws with draws_of. State changed after the last frame is not in those
// draws yet.
class hud : public ::testing::Test {
  protected:
    void SetUp() override {
        h.g().recorde = 23;
        h.host().record_draws(true);
        show_title(h);
    }
    game_harness h;
};

TEST_F(hud, the_score_shows_only_in_play_in_white_over_a_black_shadow) {
    h.g().pontos = 0;
    h.frames(30); // the title is up, the label at rest
    EXPECT_TRUE(draws_of<kept_text>(h, "0").empty());
    EXPECT_TRUE(draws_of<image_op>(h, "record").empty()) << "no badge on the title";
    start_game(h);
    h.g().pontos = 14;
    h.frame();
    const auto score = draws_of<kept_text>(h, "14");
    // An assertion that ends the test here keeps the indexing below within the vector.
    ASSERT_EQ(score.size(), 2u);
    // Draws are listed in the order they were made, so entry 0 lies underneath: the shadow, 5 to
    // the right of the digits and 5 below them.
    EXPECT_EQ(score[0].colour, black);
    EXPECT_EQ(score[0].x, 245);
    EXPECT_EQ(score[0].y, 45);
    EXPECT_EQ(score[1].colour, white);
    EXPECT_EQ(score[1].x, 240);
    EXPECT_EQ(score[1].y, 40);
    EXPECT_EQ(score[1].font, font_id::score);
    EXPECT_EQ(score[1].h, halign::center);
}

TEST_F(hud, the_score_sits_in_the_middle_of_its_backing_pill_from_the_first_frame_of_play) {
    // Looks at the latest frame only. A failed ASSERT in here leaves the lambda, not the test, so
    // the later scores are still checked.
    const auto check = [&](int points, int frame) {
        const std::string text = std::to_string(points);
        const auto score = draws_of<kept_text>(h, text);
        const auto pill = draws_of<image_op>(h, "logo_d");
        ASSERT_EQ(score.size(), 2u) << text;
        ASSERT_EQ(pill.size(), 1u);
        // The shadow counts as part of the ink. Being offset by 5 each way, it moves the joined
        // centre 2.5 off the digits' own, so a pill centred on the digits alone would miss the
        // tolerance of 1.
        const area ink = joined(ink_area(score[0]), ink_area(score[1])); // shadow and digits
        const area back = image_area(pill[0]);
        EXPECT_NEAR(ink.cy(), back.cy(), 1) << text << ", frame " << frame;
        EXPECT_NEAR(ink.cx(), back.cx(), 1) << text << ", frame " << frame;
        EXPECT_GT(ink.left, back.left + 4) << text;
        EXPECT_LT(ink.right, back.right - 4) << text;
        EXPECT_GT(ink.top, back.top + 3) << text;
        EXPECT_LT(ink.bottom, back.bottom - 3) << text;
        // A translucent pill drawn over the digits would grey them.
        const auto& draws = h.host().log().draws;
        // Finds the first draw with that name. For the score this is the shadow, so the pill has
        // to come before both texts. The size checks above make sure that neither search runs to
        // the end.
        const auto at = [&](std::string_view name) {
            return std::find_if(draws.begin(), draws.end(), [&](const draw_record& d) {
                return drawn_image(d) == name || drawn_text(d) == name;
            });
        };
        EXPECT_LT(at("logo_d"), at(text)) << "the pill is drawn over the score";
    };
    h.frames(30); // the title at rest, its texts drawn top-aligned
    start_game(h);
    check(0, 0); // the frame of the start press
    // Points, then the number of frames to check them for: one, two and three digits, so the
    // margins are tried at several widths.
    const std::pair<int, int> scores[] = {{0, 2}, {7, 1}, {42, 2}, {118, 40}, {999, 3}};
    for (const auto& [points, frames] : scores) {
        h.g().pontos = points;
        for (int f = 1; f <= frames; ++f) {
            h.frame();
            check(points, f);
        }
    }
}

TEST_F(hud, nothing_of_the_hud_shows_in_two_player_mode) {
    h.g().bonusp2 = 1;
    start_game(h);
    h.frames(20);
    // Only the last of the twenty frames is examined, on which neither a score of 0 nor the
    // badge's ring or text may appear.
    EXPECT_TRUE(draws_of<kept_text>(h, "0").empty());
    EXPECT_TRUE(draws_of<image_op>(h, "record").empty());
    EXPECT_TRUE(draws_of<kept_text>(h, "23").empty());
}

TEST_F(hud, the_badge_fades_in_over_ten_draws_then_tells_the_spare_life) {
    start_game(h);
    // The start has already drawn the first frame of play, so draw 1 is read before any further
    // frame is run.
    for (int d = 1; d <= 10; ++d) {
        const auto badge = draws_of<image_op>(h, "record");
        ASSERT_EQ(badge.size(), 1u) << d;
        EXPECT_EQ(badge[0].frame, 1) << "frame 1 during the fade, draw " << d;
        // A tolerance is needed because 0.1 has no exact binary form: added ten times it gives
        // 0.9999999999999999, not 1.
        EXPECT_NEAR(badge[0].alpha, 0.1 * d, 1e-9);
        EXPECT_EQ(badge[0].x, 64);
        EXPECT_EQ(badge[0].y, 64);
        const auto text = draws_of<kept_text>(h, "23");
        ASSERT_EQ(text.size(), 1u);
        EXPECT_NEAR(text[0].alpha, 0.1 * d, 1e-9);
        EXPECT_EQ(text[0].colour, white);
        EXPECT_EQ(text[0].font, font_id::recorde);
        EXPECT_EQ(text[0].v, valign::middle);
        h.frame();
    }
    // The draw that ends the fade: ten additions of 0.1 are 1 to the game's
    // own comparison, and the ring shows with the text as in every draw.
    ASSERT_EQ(draws_of<image_op>(h, "record").size(), 1u) << "the ring, as the fade ends";
    EXPECT_EQ(draws_of<image_op>(h, "record")[0].frame, 1);
    EXPECT_TRUE(eq(draws_of<image_op>(h, "record")[0].alpha, 1));
    ASSERT_EQ(draws_of<kept_text>(h, "23").size(), 1u);
    EXPECT_TRUE(eq(draws_of<kept_text>(h, "23")[0].alpha, 1));
    h.frame();
    ASSERT_EQ(draws_of<image_op>(h, "record").size(), 1u);
    EXPECT_EQ(draws_of<image_op>(h, "record")[0].frame, 1) << "no spare life";
    // This comparison is exact, unlike those before it: one draw after the fade the alpha must be
    // 1 itself and not merely close to it.
    EXPECT_EQ(draws_of<image_op>(h, "record")[0].alpha, 1);
    h.g().vida = 1;
    h.frame();
    EXPECT_EQ(draws_of<image_op>(h, "record")[0].frame, 0) << "a spare life is held";
}

TEST_F(hud, the_score_is_opaque_while_the_badge_fades_in) {
    start_game(h);
    // Fourteen draws cover the ten of the fade and a few beyond, so the badge's partial alpha
    // would be caught if it reached the digits or their shadow.
    for (int f = 0; f < 14; ++f) {
        const auto score = draws_of<kept_text>(h, "0");
        ASSERT_EQ(score.size(), 2u) << f;
        for (const auto& s : score)
            EXPECT_EQ(s.alpha, 1) << "frame " << f << " at (" << s.x << ", " << s.y << ")";
        h.frame();
    }
}

// A frame with the badge's text and no ring flickers: from the first draw
// of play on, every draw of the badge has both, in every game.
TEST_F(hud, the_badge_ring_shows_in_every_draw_of_the_badge) {
    // The second round plays on a restarted screen, where the ring must again be there from the
    // first draw.
    for (int game = 1; game <= 2; ++game) {
        start_game(h);
        park_flyer(h);
        for (int f = 0; f < 40; ++f) {
            ASSERT_EQ(draws_of<kept_text>(h, "23").size(), 1u)
                << "game " << game << ", frame " << f;
            const auto ring = draws_of<image_op>(h, "record");
            ASSERT_EQ(ring.size(), 1u) << "game " << game << ", frame " << f;
            // Any visible alpha will do, as the fade starts at 0.1 and ends at 1.
            EXPECT_GT(ring[0].alpha, 0) << "game " << game << ", frame " << f;
            h.frame();
        }
        h.w().restart_screen();
        h.frame();
        show_title(h);
    }
}

TEST_F(hud, the_badge_text_follows_the_record_from_one_frame_to_the_next) {
    start_game(h);
    // Twelve frames take the badge past its fade.
    h.frames(12);
    const auto badge_text = [&] {
        std::string out;
        // Joins every text at the badge's centre, so an old number drawn along with the new one
        // would read "23;24;" and fail.
        for (const auto& t : draws_of<kept_text>(h))
            if (t.x == 64 && t.y == 64) out += t.text + ";";
        return out;
    };
    EXPECT_EQ(badge_text(), "23;");
    h.g().recorde = 24; // a new record during play
    h.frame();
    EXPECT_EQ(badge_text(), "24;");
    // A fraction brings two decimals, while whole numbers are shown without any.
    h.g().recorde = 24.5;
    h.frame();
    EXPECT_EQ(badge_text(), "24.50;");
    h.g().bonus5minchallenge = 1; // the same number, now the other mode's
    h.g().recorde5min = 24.5;
    h.frame();
    EXPECT_EQ(badge_text(), "24.50;");
    // The equal numbers before this could not tell which record was being read. With recorde still
    // at 24.5, a "3" can only come from recorde5min.
    h.g().recorde5min = 3;
    h.frame();
    EXPECT_EQ(badge_text(), "3;");
}

TEST_F(hud, in_the_five_minute_challenge_the_badge_shows_its_record_in_yellow_with_the_clock) {
    h.g().bonus5minchallenge = 1;
    h.g().recorde5min = 8;
    start_game(h);
    // Past the ten draws of the fade, so the clock's alpha can be compared with exactly 1.
    h.frames(12);
    const auto text = draws_of<kept_text>(h, "8");
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].colour, yellow);
    // The ordinary record is still 23 here and must not be drawn beside the mode's own.
    EXPECT_TRUE(draws_of<kept_text>(h, "23").empty());
    const auto clock = draws_of<image_op>(h, "relogio");
    ASSERT_EQ(clock.size(), 1u);
    EXPECT_EQ(clock[0].x, 34);
    EXPECT_EQ(clock[0].y, 34);
    EXPECT_EQ(clock[0].alpha, 1);
}

} // namespace
} // namespace sky::test
