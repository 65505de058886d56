// The trace's JSON writer: numbers and strings as the JSON library prints
// them, read back to the same values, and commas in the right places.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/json_line.hpp"
#include "platform/runtime/decimal.hpp"

namespace sky {
namespace {

std::string one_number(double v) {
    json_line j;
    j.number(v);
    return std::string(j.text());
}

TEST(json_line, numbers_print_as_the_library_prints_them_and_read_back) {
    const double inf = std::numeric_limits<double>::infinity();
    struct row {
        double v;
        const char* text;
    };
    const row exact[] = {{0, "0"},
                         {-0.0, "0"},
                         {12, "12"},
                         {-7, "-7"},
                         {0.8, "0.8"},
                         {-11.2, "-11.2"},
                         {388.8, "388.8"},
                         {1e-05, "1e-05"},
                         {0.0001, "0.0001"},
                         {9e15, "9e+15"},
                         {8.9e15, "8900000000000000"},
                         {1e300, "1e+300"},
                         // What the trace has always printed for the hard ones.
                         {0.1, "0.1"},
                         {1.0 / 3, "0.3333333333333333"},
                         {-2.0 / 3, "-0.6666666666666666"},
                         {0.00012, "0.00012"},
                         {1.5e-5, "1.5e-05"},
                         {5e-324, "5e-324"},
                         {-5e-324, "-5e-324"},
                         {2.2250738585072014e-308, "2.2250738585072014e-308"},
                         {1e-100, "1e-100"},
                         {123456.789, "123456.789"},
                         {4.35e15 + 0.5, "4.3500000000000005e+15"},
                         {1e15 + 0.5, "1.0000000000000005e+15"},
                         {1e15 + 0.125, "1.0000000000000001e+15"},
                         {999999999999999.9, "999999999999999.9"},
                         {123456789012.0, "123456789012"},
                         {1e21, "1e+21"},
                         {-1e21, "-1e+21"},
                         {0x1p63, "9.223372036854776e+18"},
                         {0x1p70, "1.1805916207174113e+21"},
                         {1.7976931348623157e308, "1.7976931348623157e+308"},
                         {inf, "null"},
                         {-inf, "null"},
                         {std::nan(""), "null"}};
    for (const row& r : exact)
        EXPECT_EQ(one_number(r.v), r.text) << r.v;
    for (double v : {0.1, 1.0 / 3, -2.0 / 3, 123.456, 1e-300, 5e-324, 4.35e15 + 0.5, 0.5,
                     1.7976931348623157e308, 99.99999999999999}) {
        const std::string text = one_number(v);
        EXPECT_EQ(text, nlohmann::json(v).dump()) << v;
        EXPECT_EQ(nlohmann::json::parse(text).get<double>(), v) << text;
    }
}

// Every finite double, printed, reads back to the same bits.
TEST(json_line, every_number_reads_back_exactly) {
    std::mt19937_64 gen(7);
    for (int i = 0; i < 200'000; ++i) {
        const std::uint64_t bits = gen();
        double v = 0;
        switch (i % 3) {
        case 0: // any double at all
            v = std::bit_cast<double>(bits);
            break;
        case 1: // a game's kind of number: a ratio of small ones
            v = static_cast<double>(static_cast<std::int64_t>(bits % 200'001) - 100'000) /
                static_cast<double>(1 + gen() % 1000);
            break;
        default: // every magnitude, with all 53 bits of precision
            v = std::ldexp(static_cast<double>(bits >> 11), static_cast<int>(gen() % 140) - 90);
            break;
        }
        if (!std::isfinite(v)) continue;
        const std::string text = one_number(v);
        const std::optional<double> back = parse_decimal(text);
        ASSERT_TRUE(back) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(v + 0.0))
            << std::hexfloat << v << " printed " << text;
    }
}

TEST(json_line, strings_escape_like_the_library_and_nesting_places_commas) {
    for (std::string_view s : {std::string_view("plain"), std::string_view("two\nlines"),
                               std::string_view("\"q\" \\ \t\r\b\f"),
                               std::string_view("\x01\x1f\x7f", 3), std::string_view("")}) {
        json_line j;
        j.string(s);
        EXPECT_EQ(j.text(), nlohmann::json(std::string(s)).dump()) << s;
    }
    json_line j;
    for (int line = 0; line < 2; ++line) { // the buffer is reused line after line
        j.clear();
        j.begin_object();
        j.key("a");
        j.begin_array();
        j.end_array();
        j.key("b");
        j.begin_array();
        j.integer(1);
        j.begin_object();
        j.end_object();
        j.begin_array();
        j.boolean(true);
        j.null();
        j.end_array();
        j.end_array();
        j.key("c");
        j.begin_object();
        j.key("d");
        j.number(0.5);
        j.end_object();
        j.end_object();
        EXPECT_EQ(j.text(), R"({"a":[],"b":[1,{},[true,null]],"c":{"d":0.5}})");
    }
}

// A byte to escape is found wherever it stands among plain ones, UTF-8
// letters included.
TEST(json_line, a_byte_to_escape_is_found_at_every_place_of_a_long_string) {
    const std::string plain = "DEVICE RECORD: caf\xc3\xa9 ~ 0123456789";
    for (const char special : {'\n', '"', '\\', '\x01', '\x1f', ' ', '\x7f'}) {
        for (std::size_t at = 0; at < plain.size(); ++at) {
            std::string s = plain;
            s[at] = special;
            if (static_cast<unsigned char>(plain[at]) >= 0x80) continue; // keep the UTF-8 whole
            json_line j;
            j.string(s);
            EXPECT_EQ(j.text(), nlohmann::json(s).dump()) << int(special) << " at " << at;
        }
    }
}

TEST(json_line, integers_of_every_length_and_sign_print_as_their_digits) {
    std::vector<std::int64_t> values = {std::numeric_limits<std::int64_t>::min(),
                                        std::numeric_limits<std::int64_t>::max()};
    for (int digits = 1; digits <= 19; ++digits) {
        std::int64_t p = 1; // the smallest number of that many digits
        for (int d = 1; d < digits; ++d)
            p *= 10;
        for (std::int64_t v : {p - 1, p, p + 1, 2 * p + 5})
            values.insert(values.end(), {v, -v});
    }
    for (std::int64_t v : values) {
        json_line j;
        j.integer(v);
        EXPECT_EQ(j.text(), std::to_string(v));
        if (std::fabs(static_cast<double>(v)) < 9.0e15) {
            json_line d;
            d.number(static_cast<double>(v));
            EXPECT_EQ(d.text(), std::to_string(v)) << "as a double";
        }
    }
}

// Names come from the code (their length known when compiled) or from the
// kinds' field lists, like the identifiers of kinds and images; short ones
// are copied by hand, so try every length.
TEST(json_line, names_of_every_length_and_lines_gathered_in_one_buffer) {
    json_line j;
    std::string want;
    for (std::size_t n = 0; n <= 40; ++n) {
        // Every byte different, so a copy that lands a piece in the wrong place shows.
        std::string name;
        for (std::size_t i = 0; i < n; ++i)
            name += static_cast<char>('a' + (n + i) % 26);
        j.begin_object();
        j.key(name);
        j.integer(static_cast<std::int64_t>(n));
        j.key("literal");
        j.number(-2.5);
        j.key("id");
        j.identifier(name);
        j.end_object();
        j.end_line();
        want += "{\"" + name + "\":" + std::to_string(n) +
                ",\"literal\":-2.5,\"id\":" + nlohmann::json(name).dump() + "}\n";
    }
    EXPECT_EQ(j.text(), want) << "every line starts afresh after the last one";
    EXPECT_EQ(j.size(), want.size());
    j.clear();
    j.begin_array();
    j.end_array();
    EXPECT_EQ(j.text(), "[]");
}

} // namespace
} // namespace sky
