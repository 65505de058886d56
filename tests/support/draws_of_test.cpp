// The draw filter of the scenario tests: a mistyped name must fail the test
// that asks, not answer "never drawn".
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/scenario.hpp"

namespace sky::test {
namespace {

// Draws of one title frame filtered as asked; gtest-spi needs it out of line.
std::size_t title_draws(const char* op, const char* name) {
    game_harness h;
    h.host().record_draws(true);
    h.frames(2);
    return draws_of(h, op, name).size();
}

TEST(DrawsOf, AnImageTheSpriteTableDoesNotHoldFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(title_draws("image", "glow_purple"), "not in the sprite table");
    EXPECT_NONFATAL_FAILURE(title_draws("imgae", ""), "no draw op");
}

TEST(DrawsOf, KnownNamesAnswerWithTheirDraws) {
    EXPECT_GT(title_draws("image", "bigzupo1"), 0u);
    EXPECT_EQ(title_draws("image", "spark"), 0u); // a known image, not on the title
    EXPECT_GT(title_draws("text", ""), 0u);
}

} // namespace
} // namespace sky::test
