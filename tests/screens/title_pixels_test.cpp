// The title as the player sees it, from the pixels: the XP line that stands
// across the second row lets the shield switch's on/off change show, and the
// sky's clouds keep off the statistics card.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "screens/mira.hpp"
#include "support/rendered_game.hpp"
#include "support/scenario.hpp"
#include "support/window_sizes.hpp"

namespace sky::test {
namespace {

// How much of a switch's tile changes between two pictures: the summed
// colour difference over every pixel of its 72 x 72 frame.
double change_in_tile(const rendered_game& game, const picture& a, const picture& b, double cx,
                      double cy) {
    const point p = game.layout().to_pixels({cx - 36, cy - 36});
    const point q = game.layout().to_pixels({cx + 36, cy + 36});
    double sum = 0;
    for (int y = static_cast<int>(p.y); y < static_cast<int>(q.y); ++y)
        for (int x = static_cast<int>(p.x); x < static_cast<int>(q.x); ++x) {
            const rgb u = a.at(x, y), v = b.at(x, y);
            sum += std::abs(u.r - v.r) + std::abs(u.g - v.g) + std::abs(u.b - v.b);
        }
    return sum;
}

class title_pixels : public ::testing::TestWithParam<window_size> {};

TEST_P(title_pixels, the_xp_line_leaves_the_shield_switch_readable) {
    const window_size s = GetParam();
    rendered_game game(s.width, s.height, 1, {{"firstloadd", 0}, {"tp", 100}});
    ASSERT_TRUE(game.ready()) << game.error;
    show_title(game.h);
    game.h.frames(25); // the labels at rest, the hint faded in
    constexpr double shield_x = 240, shield_y = 510;
    // The switch's change from off to on, with the title as it is...
    const auto change = [&] {
        game.h.g().bonusmagicshield = 0;
        game.h.frame();
        const picture off = game.grab();
        game.h.g().bonusmagicshield = 1;
        game.h.frame();
        return change_in_tile(game, off, game.grab(), shield_x, shield_y);
    };
    const double shown = change();
    // ...and without the XP line over it.
    mira* m = game.h.first<mira>();
    ASSERT_NE(m, nullptr);
    game.h.w().destroy(*m);
    const double whole = change();
    ASSERT_GT(whole, 0) << "the switch looks the same on and off";
    EXPECT_GE(shown / whole, 0.75) << "only " << 100 * shown / whole
                                   << " % of the shield switch's change shows under the XP line";
}

TEST_P(title_pixels, no_cloud_shows_through_the_statistics_card) {
    const window_size s = GetParam();
    rendered_game game(s.width, s.height, 1, {{"firstloadd", 0}});
    ASSERT_TRUE(game.ready()) << game.error;
    show_title(game.h);
    game.h.frames(25); // the drifting light is still above the card
    const picture pic = game.grab();
    // The card (x 248..470 from y 108) darkens the sky to a blue with red
    // near 110; a white cloud under it comes out near 190. Its top band,
    // above the first line of text at y 160, has nothing else on it.
    int cloudy = 0;
    double where_x = 0, where_y = 0;
    for (double y = 110; y < 155; ++y)
        for (double x = 250; x < 468; ++x)
            if (game.unit(pic, x, y).r > 165 && cloudy++ == 0) {
                where_x = x;
                where_y = y;
            }
    EXPECT_EQ(cloudy, 0) << "a cloud shows through the card, first at (" << where_x << ", "
                         << where_y << ")";
}

INSTANTIATE_TEST_SUITE_P(sizes, title_pixels,
                         ::testing::Values(window_size{480, 800}, window_size{1080, 1800}),
                         size_name);

} // namespace
} // namespace sky::test
