// Looking images up by name: every row of the game's table is found as
// itself, near misses are not found, and a repeated name finds its first row.
#include <gtest/gtest.h>

#include <string>

#include "assets/sprite_table.hpp"

namespace sky {
namespace {

TEST(sprite_lookup, every_game_row_is_found_as_itself) {
    const sprite_table table(sprite_rows());
    for (const sprite_info& row : sprite_rows()) {
        const std::string copy(row.name); // another buffer, the same text
        EXPECT_EQ(table.find(copy), &row) << row.name;
    }
}

TEST(sprite_lookup, near_misses_are_unknown) {
    const sprite_table table(sprite_rows());
    ASSERT_NE(table.find("zupoanim_pele"), nullptr);
    for (const char* name : {"", "z", "zupoanim_pel", "zupoanim_pelee", "Zupoanim_pele",
                             "zupoanin_pele", "zupoanim_pele ", "bg", "bg00", "cano3"})
        EXPECT_EQ(table.find(name), nullptr) << name;
}

TEST(sprite_lookup, first_of_a_repeated_name_and_long_names) {
    static constexpr sprite_info rows[] = {
        {"a_long_image_name_one", 1, 1, 0, 0, 1, 0, {}, false},
        {"a_long_image_name_two", 2, 1, 0, 0, 1, 0, {}, false},
        {"twin", 3, 1, 0, 0, 1, 0, {}, false},
        {"twin", 4, 1, 0, 0, 1, 0, {}, false},
    };
    const sprite_table table(rows);
    EXPECT_EQ(table.find("a_long_image_name_one"), &rows[0]);
    EXPECT_EQ(table.find("a_long_image_name_two"), &rows[1]);
    EXPECT_EQ(table.find("a_long_image_name_tw0"), nullptr);
    EXPECT_EQ(table.find("twin"), &rows[2]);
    EXPECT_EQ(sprite_table({}).find("twin"), nullptr);
}

} // namespace
} // namespace sky
