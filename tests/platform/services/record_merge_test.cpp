// What a save stores when another game may have saved the same key since
// this one last read or wrote it.
#include "platform/services/record_merge.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace sky {
namespace {

constexpr std::optional<double> none = std::nullopt;

// Under highest, a value raised here saves the larger of the two, one lowered here wins as a
// reset, and one still at its baseline gives way to the store: stored 1, ours 3, baseline 3 gives
// 1. With nothing stored or no baseline, ours is expected.
TEST(record_merge, each_rule_keeps_what_the_other_game_stored) {
    struct merge_case {
        const char* what;
        merge_rule rule;
        std::optional<double> stored;
        double ours;
        std::optional<double> baseline;
        double expected;
    };
    // Count adds our change to the stored number and stops at 0: 25 + (11 - 10) = 26, 55 + (1 -
    // 50) = 6, and 0 + (1 - 50) gives 0. When stored equals the baseline, ours must come back
    // untouched, so -50 stays -50.
    const merge_case cases[] = {
        // Alone on the store (stored is our baseline): ours, exactly, by every rule.
        {"alone, a new record", merge_rule::highest, 10, 12, 10, 12},
        {"alone, a reset", merge_rule::highest, 50, 1, 50, 1},
        {"alone, a game more", merge_rule::count, 10, 11, 10, 11},
        {"alone, the P key", merge_rule::count, 50, 1, 50, 1},
        {"alone, a fraction", merge_rule::count, 0.1, 0.3, 0.1, 0.3},
        {"alone, a negative count", merge_rule::count, -50, -50, -50, -50},
        {"nothing stored", merge_rule::count, none, 11, 10, 11},
        {"never read here", merge_rule::highest, 50, 3, none, 3},
        {"replace", merge_rule::replace, 50, 3, 10, 3},
        // Another game saved meanwhile.
        {"their record stays", merge_rule::highest, 50, 3, 3, 50},
        {"their record beats ours", merge_rule::highest, 50, 12, 3, 50},
        {"ours beats theirs", merge_rule::highest, 50, 60, 3, 60},
        {"reset here", merge_rule::highest, 50, 1, 3, 1},
        {"reset there, unchanged here", merge_rule::highest, 1, 3, 3, 1},
        {"their games and ours", merge_rule::count, 25, 11, 10, 26},
        {"their games, none here", merge_rule::count, 25, 10, 10, 25},
        {"the P key over their games", merge_rule::count, 55, 1, 50, 6},
        {"a negative baseline counts as 0", merge_rule::count, 1, 1, -50, 2},
        {"a negative store counts as 0", merge_rule::count, -5, 3, 2, 1},
        {"never below 0", merge_rule::count, 0, 1, 50, 0},
    };
    for (const merge_case& c : cases)
        EXPECT_EQ(merged_value(c.rule, c.stored, c.ours, c.baseline), c.expected) << c.what;
}

TEST(record_merge, baselines_are_kept_per_key_whatever_its_case) {
    merge_baselines b;
    EXPECT_EQ(b.of("save1", "tp"), none);
    b.set("save1", "tp", 10);
    b.set("save1", "score", 3);
    // Same key in capitals, so this replaces the 10 instead of starting a second entry.
    b.set("SAVE1", "TP", 11);
    EXPECT_EQ(b.of("save1", "tp"), 11);
    EXPECT_EQ(b.of("save1", "score"), 3);
    // The section counts too: a tp set under save1 must not show up under save2.
    EXPECT_EQ(b.of("save2", "tp"), none);
}

} // namespace
} // namespace sky
