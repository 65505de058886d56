// Numbers as the texts show them.
#include <gtest/gtest.h>

#include "core/number_text.hpp"

namespace sky {
namespace {

TEST(number_text, whole_numbers_without_a_point_others_with_two_decimals) {
    struct row {
        double value;
        const char* text;
    };
    // The row 17.125 is an exact tie in binary, and the expected 17.12 pins that the tie goes to
    // the even digit, not up to 17.13.
    const row rows[] = {
        {0, "0"},
        {-0.0, "0"},
        {-0.000001, "0"}, // within the tolerance of 0: never "-0"
        {7, "7"},
        {10, "10"},
        {2.999999, "3"},
        {-3, "-3"},
        {-12.0000001, "-12"},
        {9999, "9999"},
        {123456789012345, "123456789012345"},
        {-999999999999999, "-999999999999999"},
        {1e15, "1000000000000000"},
        {1e20, "100000000000000000000"},
        {0.5, "0.50"},
        {-2.25, "-2.25"},
        {17.125, "17.12"},
    };
    // The value is streamed into the message so a failure tells which row broke.
    for (const row& r : rows)
        EXPECT_EQ(number_text(r.value), r.text) << r.value;
}

} // namespace
} // namespace sky
