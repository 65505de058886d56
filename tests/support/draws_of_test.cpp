// The draw filter of the scenario tests: a mistyped name must fail the test
// that asks, not answer "never drawn".
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/scenario.hpp"

namespace sky::test {
namespace {

// Draws of one title frame filtered as asked; gtest-spi needs it out of line.
template <class Op> std::size_t title_draws(const char* name) {
    game_harness h;
    h.host().record_draws(true);
    h.frames(2);
    return draws_of<Op>(h, name).size();
}

TEST(draws_of, an_image_the_sprite_table_does_not_hold_fails_the_test) {
    EXPECT_NONFATAL_FAILURE(title_draws<image_op>("glow_purple"), "not in the sprite table");
    // A rect or ring has no name, so asking for one by name cannot mean anything.
    EXPECT_NONFATAL_FAILURE(title_draws<rect_op>("fundo"), "no name to ask for");
    EXPECT_NONFATAL_FAILURE(title_draws<ring_op>("fundo"), "no name to ask for");
}

TEST(draws_of, known_names_answer_with_their_draws) {
    EXPECT_GT(title_draws<image_op>("bigzupo1"), 0u);
    EXPECT_EQ(title_draws<image_op>("spark"), 0u); // a known image, not on the title
    EXPECT_GT(title_draws<kept_text>(""), 0u);
}

TEST(draws_of, each_draw_is_found_under_its_own_op_and_no_other) {
    game_harness h;
    h.host().record_draws(true);
    h.frames(2);
    const std::size_t images = draws_of<image_op>(h).size(), texts = draws_of<kept_text>(h).size();
    EXPECT_GT(images, 0u);
    EXPECT_GT(texts, 0u);
    EXPECT_EQ(images + texts + draws_of<rect_op>(h).size() + draws_of<ring_op>(h).size(),
              h.host().log().draws.size());
}

} // namespace
} // namespace sky::test
