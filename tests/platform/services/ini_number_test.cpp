/*
 * Checks the pair of conversions behind the record file's numbers: ini_number_text turns a double
 * into text, and ini_number turns text into a double or an empty optional. Two tables pin exact
 * texts and exact bits. Where the library offers floating-point to_chars and from_chars, random
 * values and random strings are also compared with them through two small reference functions. The
 * last test writes the first table again under a decimal-comma locale, which is state of the whole
 * process and so must be put back before anything can end that test.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/services/ini_text.hpp"

namespace sky {
namespace {

using namespace std::string_literals;

// What the record file has always held for these numbers; a file written by
// an older build must read the same, and a new build must write the same bytes.
struct written {
    // Given in hexadecimal in the table, so the source fixes every bit and no decimal conversion
    // by the compiler enters the expected value.
    double value;
    const char* text;
};
// Whole numbers below 2^53 in size are written in plain digits, so -1e15 keeps all its zeros. The
// rest take the shorter of plain and exponent form, plain on a tie: 0.001 is as long as 1e-03 and
// stays plain, while 0.0001 loses to 1e-04. That is also why 1e16 becomes 1e+16 but 2^53 keeps its
// 16 digits.
const written known_texts[] = {
    {0x0p+0, "0"},
    {-0x0p+0, "0"},
    {0x1p+0, "1"},
    {0x1.8cp+6, "99"},
    {-0x1.8cp+6, "-99"},
    {0x1.fffffffcp+30, "2147483647"},
    {-0x1p+31, "-2147483648"},
    {0x1p+32, "4294967296"},
    {-0x1.c6bf52634p+49, "-1000000000000000"},
    {0x1.1c37937e08p+53, "1e+16"},
    {0x1.fffffffffffffp+52, "9007199254740991"},
    {-0x1.fffffffffffffp+52, "-9007199254740991"},
    {0x1p+53, "9007199254740992"},
    {-0x1p+53, "-9007199254740992"},
    {0x1.0000000000001p+53, "9007199254740994"},
    {0x1p+60, "1152921504606846976"},
    {0x1p+63, "9223372036854775808"},
    {0x1p+64, "18446744073709551616"},
    {0x1p+70, "1180591620717411303424"},
    {0x1.158e460913dp+63, "1e+19"},
    {0x1.5af1d78b58c4p+66, "1e+20"},
    {0x1.b1ae4d6e2ef5p+69, "1e+21"},
    {0x1.0f0cf064dd592p+73, "1e+22"},
    {0x1.52d02c7e14af6p+76, "1e+23"},
    {0x1.ac53a7e04bcdap+66, "123456789012345683968"},
    {0x1.0bb448ec2f608p+70, "1234567890123456774144"},
    {0x1.249ad2594c37dp+332, "1e+100"},
    {-0x1.7e43c8800759cp+996, "-1e+300"},
    {0x1.1eb2d66005835p+997, "1.5e+300"},
    {0x1.fffffffffffffp+1023, "1.7976931348623157e+308"},
    {-0x1.fffffffffffffp+1023, "-1.7976931348623157e+308"},
    {0x1.999999999999ap-4, "0.1"},
    {0x1p-1, "0.5"},
    {-0x1p-1, "-0.5"},
    {0x1.8p+0, "1.5"},
    {0x1.5bf0a8b145769p+1, "2.718281828459045"},
    {0x1.5555555555555p-2, "0.3333333333333333"},
    {0x1.2492492492492p-3, "0.14285714285714285"},
    {0x1.0624dd2f1a9fcp-10, "0.001"},
    {0x1.a36e2eb1c432dp-14, "1e-04"},
    {0x1.4f8b588e368f1p-17, "1e-05"},
    {0x1.0c6f7a0b5ed8dp-20, "1e-06"},
    {0x1.ad7f29abcaf48p-24, "1e-07"},
    {0x1.421f5f40d8376p-23, "1.5e-07"},
    {0x1.b7cdfd9d7bdbbp-34, "1e-10"},
    {0x1.9e0fcaf9380fcp-17, "1.234e-05"},
    {0x1.e240c9fbe76c9p+16, "123456.789"},
    {-0x1.e240c9fbe76c9p+16, "-123456.789"},
    {0x1.2d6872p+20, "1234567.125"},
    {0x1.fffffffffffffp+51, "4503599627370495.5"},
    {0x1p+52, "4503599627370496"},
    {0x1.c6bf526340002p+49, "1000000000000000.2"},
    {0x0.0000000000001p-1022, "5e-324"},
    {-0x0.0000000000001p-1022, "-5e-324"},
    {0x0.012688b70e62bp-1022, "1e-310"},
    {0x1p-1022, "2.2250738585072014e-308"},
    {0x0.fffffffffffffp-1022, "2.225073858507201e-308"},
    {0x1.56e1fc2f8f359p-997, "1e-300"},
    {0x1.3a92a30553262p-12, "0.00030000000000000003"},
    {0x1.9p+3, "12.5"},
    {0x1.999999999999ap-5, "0.05"},
    {0x1.5d867c3ece2a5p-12, "0.0003333333333333333"},
    {0x1.00004b04p+33, "8589973000"},
    {0x1p-1000, "9.332636185032189e-302"},
    {0x1p+100, "1.2676506002282294e+30"},
};

TEST(ini_number, writes_the_same_text_as_ever_and_reads_it_back) {
    for (const written& c : known_texts) {
        EXPECT_EQ(ini_number_text(c.value), c.text) << std::hexfloat << c.value;
        // The text has just enough digits to single out one double, so reading it back must give
        // that very value, with no tolerance.
        const std::optional<double> back = ini_number(c.text);
        ASSERT_TRUE(back) << c.text;
        EXPECT_EQ(*back, c.value + 0.0) << c.text; // minus zero comes back as zero
    }
}

// Typed, so it can stand in a table row and be compared with the optional that ini_number returns.
constexpr std::optional<double> none = std::nullopt;
// An empty value means the text must be refused. The text is a std::string because the last rows
// are built by joining strings.
struct read_case {
    std::string text;
    std::optional<double> value;
};
// A number needs at least one digit before any exponent and one inside it, and nothing but blanks
// around it. A result too large for a double is refused, and so is a nonzero one that would round
// to zero: 2.4703282292062328e-324 is just over half the smallest double and rounds up to it,
// while the same text ending in 7 falls below half and gives none. Zero digits are zero under any
// exponent, as in 0e999999.
const read_case known_reads[] = {
    {"0", 0x0p+0},
    {"-0", -0x0p+0},
    {"+0", 0x0p+0},
    {"12", 0x1.8p+3},
    {"+12", 0x1.8p+3},
    {"00012", 0x1.8p+3},
    {"12.", 0x1.8p+3},
    {".5", 0x1p-1},
    {"-.5", -0x1p-1},
    {"+.5", 0x1p-1},
    {".", none},
    {"-", none},
    {"+", none},
    {"+-1", none},
    {"-+1", none},
    {"1e", none},
    {"1e+", none},
    {"1e-", none},
    {"1e+5", 0x1.86ap+16},
    {"1e0005", 0x1.86ap+16},
    {"1e-0", 0x1p+0},
    {"1.5e3", 0x1.77p+10},
    {"1.5E-3", 0x1.89374bc6a7efap-10},
    {".e1", none},
    {"1.e1", 0x1.4p+3},
    {"e5", none},
    {"0x10", none},
    {"0X1p3", none},
    {"1_000", none},
    {"  12  ", 0x1.8p+3},
    {"\t12\t", 0x1.8p+3},
    {"\v12\f", 0x1.8p+3},
    {"1 2", none},
    {"1,5", none},
    {"12abc", none},
    {"inf", none},
    {"infinity", none},
    {"nan", none},
    {"-nan", none},
    {"nan(123)", none},
    {"1e308", 0x1.1ccf385ebc8ap+1023},
    {"1.7976931348623157e308", 0x1.fffffffffffffp+1023},
    {"1.7976931348623158e308", 0x1.fffffffffffffp+1023},
    {"1.7976931348623159e308", none},
    {"1.8e308", none},
    {"1e309", none},
    {"1e999", none},
    {"1e-300", 0x1.56e1fc2f8f359p-997},
    {"1e-310", 0x0.012688b70e62bp-1022},
    {"4.9406564584124654e-324", 0x0.0000000000001p-1022},
    {"3e-324", 0x0.0000000000001p-1022},
    {"2.5e-324", 0x0.0000000000001p-1022},
    {"2.4703282292062328e-324", 0x0.0000000000001p-1022},
    {"2.4703282292062327e-324", none},
    {"2e-324", none},
    {"1e-324", none},
    {"1e-400", none},
    {"-1e-400", none},
    {"0e999999", 0x0p+0},
    {"0.0000e-99999", 0x0p+0},
    {"0e-5", 0x0p+0},
    {"9007199254740993", 0x1p+53},
    {"9007199254740995", 0x1.0000000000002p+53},
    {"0.1000000000000000055511151231257827", 0x1.999999999999ap-4},
    {"3.14159265358979323846264338327950288419716939937510", 0x1.921fb54442d18p+1},
    {"123456789012345678901234567890", 0x1.8ee90ff6c373ep+96},
    {"111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111"
     "111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111"
     "111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111"
     "111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111"
     "1111111111111111111111111111",
     none},
    {"0."
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "00000000000000000000000000001",
     none},
    {"100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000",
     0x1.1ccf385ebc8ap+1023},
    {"100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0000000000000000000000000000000",
     none},
    {"0.30000000000000004", 0x1.3333333333334p-2},
    {"1e-07", 0x1.ad7f29abcaf48p-24},
    {"5e-324", 0x0.0000000000001p-1022},
    {"-5e-324", -0x0.0000000000001p-1022},
    {"1e+22", 0x1.0f0cf064dd592p+73},
    {"", none},
    {" ", none},
    {"\xd9\xa1", none},
    {"12\r", 0x1.8p+3},
    {"1e+5x", none},
    {"1e5.5", none},
    {"1..5", none},
    {"1.5.", none},
    {"-0.0", -0x0p+0},
    {"+-0", none},
    {"1e+-5", none},
    {std::string(400, '1'), none},
    {"0." + std::string(400, '0') + "1", none},
    {"1" + std::string(308, '0'), 0x1.1ccf385ebc8ap+1023},
    {"1" + std::string(309, '0'), none},
};

TEST(ini_number, reads_what_it_always_read_and_nothing_else) {
    for (const read_case& c : known_reads) {
        const std::optional<double> v = ini_number(c.text);
        // Once this holds, both sides are present or both empty, so the skip below also protects
        // the read of the expected value.
        ASSERT_EQ(v.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (!v) continue;
        // Halfway texts go to the even neighbour: 9007199254740993 reads as 9007199254740992, and
        // 9007199254740995 as 9007199254740996.
        EXPECT_EQ(*v, *c.value) << '"' << c.text << '"';
        // Minus zero equals zero under ==, so only the sign bit shows that "-0" was read with its
        // sign.
        EXPECT_EQ(std::signbit(*v), std::signbit(*c.value)) << '"' << c.text << '"';
    }
}

#if defined(__cpp_lib_to_chars)
// Where the standard library has floating-point to_chars/from_chars, they are
// the reference: the file's numbers were first written and read with them.
std::string reference_text(double value) {
    // Minus zero also passes this test and becomes plain zero; otherwise to_chars would write
    // "-0".
    if (value == 0) value = 0;
    char buffer[64];
    // Without the fixed form to_chars would shorten 100000 to 1e+05. From 2^53 on it is left to
    // choose the shorter form.
    const bool whole = std::trunc(value) == value && std::fabs(value) < 0x1p53;
    const auto r =
        whole ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
              : std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars adds no terminating zero, so the returned pointer is what marks the end.
    return std::string(buffer, r.ptr);
}

std::optional<double> reference_number(std::string_view s) {
    // from_chars does not skip leading blanks, so they are cut off first.
    while (!s.empty() && std::strchr(" \t\r\v\f", s.front()))
        s.remove_prefix(1);
    while (!s.empty() && std::strchr(" \t\r\v\f", s.back()))
        s.remove_suffix(1);
    // from_chars takes a minus but no plus, so one plus is dropped. It stays in front of another
    // sign, or "+-1" would be read as -1.
    if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    double v = 0;
    const auto [stop, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops without an error at the first character that does not fit, as after the 12
    // in "12abc", and it accepts "inf" and "nan"; the last two conditions turn these away.
    if (error != std::errc{} || stop != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

TEST(ini_number, matches_the_standard_library_on_random_numbers) {
    // A fixed seed lets a failure come back on the next run of the same build.
    std::mt19937_64 g(20261223);
    for (int i = 0; i < 20000; ++i) {
        double v = 0;
        switch (i % 4) {
        case 0: { // any bit pattern
            const std::uint64_t bits = g();
            std::memcpy(&v, &bits, sizeof v);
            // Infinities and NaNs turn up among random bits and are skipped; the continue moves on
            // to the next i, not just out of the switch.
            if (!std::isfinite(v)) continue;
            break;
        }
        case 1:
            // The shift leaves 53 bits, which a double holds exactly, and the scale runs from
            // 2^-100 to 2^99, so values fall on both sides of the 2^53 limit.
            v = std::ldexp(static_cast<double>(g() >> 11), static_cast<int>(g() % 200) - 100);
            break;
        case 2: // decimal fractions, the game's kind of numbers
            // The random shift spreads the sizes from a few digits to full 64-bit numbers,
            // negative ones included when the shift is 0. The divisor runs from 1 to 10^11.
            v = static_cast<double>(static_cast<std::int64_t>(g() >> (g() % 64))) /
                std::pow(10.0, static_cast<double>(g() % 12));
            break;
        default:
            // Exponents run from -1074, the smallest subnormal, to 1023, the largest power of two
            // a double holds.
            v = std::ldexp(1.0, static_cast<int>(g() % 2098) - 1074);
            break; // powers of two
        }
        const std::string text = ini_number_text(v);
        ASSERT_EQ(text, reference_text(v)) << std::hexfloat << v;
        ASSERT_EQ(ini_number(text), v) << text;
    }
}

TEST(ini_number, reads_random_text_as_the_standard_library_does) {
    std::mt19937 g(11);
    // Digits fill 40 of the 49 places, so that many strings come out as numbers or near misses
    // instead of plain rubbish.
    const std::string alphabet = "0123456789012345678901234567890123456789..eE+- \tx";
    for (int i = 0; i < 50000; ++i) {
        std::string s(1 + g() % 12, ' ');
        for (char& c : s)
            c = alphabet[g() % alphabet.size()];
        const std::optional<double> ours = ini_number(s), theirs = reference_number(s);
        ASSERT_EQ(ours.has_value(), theirs.has_value()) << '"' << s << '"';
        if (ours) {
            ASSERT_EQ(*ours, *theirs) << '"' << s << '"';
            ASSERT_EQ(std::signbit(*ours), std::signbit(*theirs)) << '"' << s << '"';
        }
    }
}
#endif

// A locale with a decimal comma, compiled on the spot when none is installed.
bool use_comma_locale() {
    // A name that is not installed leaves the locale as it was. The first that works stays set on
    // return, and the caller has to reset it.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "pt_BR.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) return true;
    namespace fs = std::filesystem;
    // localedef builds from this source definition; without it the test is skipped.
    if (!fs::exists("/usr/share/i18n/locales/de_DE")) return false;
    // mkdtemp writes the real name over the X characters, so it needs the string's own buffer.
    std::string dir = (fs::temp_directory_path() / "skyzupo-locale-XXXXXX").string();
    if (!::mkdtemp(dir.data())) return false;
    const std::string compile =
        "localedef -i de_DE -f UTF-8 '" + dir + "/de_DE.UTF-8' >/dev/null 2>&1";
    bool ok = std::system(compile.c_str()) == 0;
    // LOCPATH sends glibc to the new folder and is needed only while setlocale loads the locale.
    if (ok) {
        ::setenv("LOCPATH", dir.c_str(), 1);
        ok = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr; // loaded: the files may go
        ::unsetenv("LOCPATH");
    }
    // With an error code, a failed clean-up does not throw and the result above still counts.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return ok;
}

TEST(ini_number, a_decimal_comma_locale_changes_nothing) {
    if (!use_comma_locale()) GTEST_SKIP() << "no locale with a decimal comma on this machine";
    char probe[16];
    // Proves that the C library really prints a comma now; otherwise the test could pass without
    // testing anything.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    const bool comma = probe == "1,5"s;
    std::vector<std::string> texts;
    // Only collected here and compared later, when the locale is back to normal.
    for (const written& c : known_texts)
        texts.push_back(ini_number_text(c.value));
    // "0,5" must stay refused even while the locale itself writes numbers that way.
    const std::optional<double> half = ini_number("0.5"), comma_half = ini_number("0,5");
    // Must come before the ASSERT below, which leaves the test on failure and would hand the comma
    // locale to the tests after it.
    std::setlocale(LC_NUMERIC, "C");
    ASSERT_TRUE(comma) << "the locale was set but prints " << probe;
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i], known_texts[i].text);
    EXPECT_EQ(half, 0.5);
    EXPECT_EQ(comma_half, none);
}

} // namespace
} // namespace sky
