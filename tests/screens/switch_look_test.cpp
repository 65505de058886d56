// The switches read from the pixels the player sees: the XP line that stands
// across the second row must let the shield switch's on/off change show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "screens/mira.hpp"
#include "support/rendered_game.hpp"
#include "support/scenario.hpp"

namespace sky::test {
namespace {

struct window_size {
    int width, height;
};

void PrintTo(const window_size& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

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

class switch_look : public ::testing::TestWithParam<window_size> {};

TEST_P(switch_look, the_xp_line_leaves_the_shield_switch_readable) {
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

INSTANTIATE_TEST_SUITE_P(sizes, switch_look,
                         ::testing::Values(window_size{480, 800}, window_size{1080, 1800}),
                         [](const auto& one) {
                             return std::to_string(one.param.width) + "x" +
                                    std::to_string(one.param.height);
                         });

} // namespace
} // namespace sky::test
