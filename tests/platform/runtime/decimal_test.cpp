// Our decimal reader must read exactly what the standard library's
// from_chars reads, where that exists, and refuse what it refuses.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "platform/runtime/decimal.hpp"

namespace sky::test {
namespace {

// Each text goes through parse_decimal and must give exactly the wanted double or nothing. Results
// that leave the range count as refusals: 2.4e-324 is less than half the smallest subnormal, so it
// would round to zero, and 1.7976931348623159e308 would round past the largest finite double.
TEST(decimal, reads_what_people_write_and_refuses_the_rest) {
    const struct {
        const char* text;
        // An empty optional, written {} in the rows, means the text must be refused.
        std::optional<double> want;
    } cases[] = {
        {"12", 12},
        {"-3.25", -3.25},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"2.5E-1", 0.25},
        {"1e+2", 100},
        {"000120", 120},
        {"0.1", 0.1},
        {"4.9e-324", 4.9e-324}, // the smallest double there is
        {"1e-400", {}},
        {"2.4e-324", {}},
        {"1e999", {}},
        {"1.7976931348623159e308", {}},
        {"", {}},
        {"-", {}},
        {".", {}},
        {"+1", {}},
        {" 1", {}},
        {"1 ", {}},
        {"0x10", {}},
        {"1e", {}},
        {"1e+", {}},
        {"inf", {}},
        {"nan", {}},
        {"1,5", {}},
        {"1e99999999999999999999", {}},
        {"1e-99999999999999999999", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_decimal(c.text), c.want) << '"' << c.text << '"';
    // -0 == 0 holds for doubles, so a lost sign would slip through the table's comparison; only
    // the sign bit shows it.
    EXPECT_TRUE(std::signbit(*parse_decimal("-0")));
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// from_chars stops at the first character it can't use and still reports success, so the end
// pointer must reach the end of the text. It also accepts "inf" and "nan", which parse_decimal
// refuses, hence the isfinite check.
void expect_same_as_from_chars(const std::string& s) {
    double want = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), want);
    const bool ok = r.ec == std::errc{} && r.ptr == s.data() + s.size() && std::isfinite(want);
    const std::optional<double> got = parse_decimal(s);
    ASSERT_EQ(got.has_value(), ok) << '"' << s << '"';
    if (ok) {
        // Comparing bits rather than values also tells -0 from 0.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*got), std::bit_cast<std::uint64_t>(want)) << s;
    }
}

// Where from_chars reads doubles, both agree bit for bit, also on the
// long and hard-to-round numbers.
TEST(decimal, agrees_with_from_chars_on_every_number) {
    // Halfway between two doubles, and the edge of the subnormals.
    for (const char* hard : {"9007199254740993", "2.2250738585072011e-308",
                             "1.00000000000000011102230246251565404236316680908203125",
                             "2.4703282292062328e-324", "2.4703282292062329e-324"})
        expect_same_as_from_chars(hard);
    // The fixed seed makes each run try the same texts.
    std::mt19937_64 gen(11);
    auto digits = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += static_cast<char>('0' + gen() % 10);
        return s;
    };
    for (int n = 0; n < 60'000; ++n) {
        // Every part may be missing or have no digits, so texts such as "", "-" or ".e5" come up
        // too and test that both readers refuse alike.
        std::string s;
        if (gen() % 2) s += '-';
        s += digits(static_cast<int>(gen() % 20));
        if (gen() % 2) s += '.' + digits(static_cast<int>(gen() % 25));
        // Exponents run from -350 to 349, past both ends of what a double holds.
        if (gen() % 2) s += "e" + std::to_string(static_cast<int>(gen() % 700) - 350);
        expect_same_as_from_chars(s);
        // A failed ASSERT returns only from the helper, so the loop has to stop itself here.
        if (::testing::Test::HasFatalFailure()) return;
    }
}
#endif

} // namespace
} // namespace sky::test
