/*
 * Reading checks the whole string against the grammar before converting it, so fast_float's own
 * acceptance of words such as "inf" never shows. Writing goes through {fmt}: shortest_digits()
 * takes the formatted number apart into bare digits and a point position, while whole_digits()
 * returns the formatted text as it is. No state is kept between calls.
 */
#include "platform/runtime/decimal.hpp"

#include <cassert>
#include <cmath>
#include <fast_float/fast_float.h>
#include <fmt/format.h>
#include <system_error>

namespace sky {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// True for our grammar; `nonzero` says whether any digit is other than 0.
bool well_formed(std::string_view s, bool& nonzero) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    bool any_digit = false;
    nonzero = false;
    const auto digits = [&] {
        for (; i < s.size() && is_digit(s[i]); ++i) {
            any_digit = true;
            nonzero |= s[i] != '0';
        }
    };
    digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        digits();
    }
    // A digit on one side of the point is enough: ".5" passes, while "", "-" and "." stop here.
    if (!any_digit) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (i == s.size() || !is_digit(s[i])) return false;
        while (i < s.size() && is_digit(s[i]))
            ++i;
    }
    return i == s.size();
}

} // namespace

std::optional<double> parse_decimal(std::string_view s) {
    bool nonzero = false;
    if (!well_formed(s, nonzero)) return std::nullopt;
    double v = 0;
    const auto r = fast_float::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc{} || r.ptr != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    // Exponent digits do not count towards `nonzero`, so "0e5" is a true 0 and passes, while
    // "1e-400" is refused.
    if (v == 0 && nonzero) return std::nullopt; // too small: from_chars calls that out of range
    return v;
}

shortest_decimal shortest_digits(double v) {
    assert(std::isfinite(v) && v != 0 && "shortest_digits() takes a finite number other than 0");
    // {fmt}'s shortest round trip, in whichever layout it chose: "123",
    // "12.5", "0.00125" or "1.25e+30". Only the digits and the point are kept.
    char text[32];
    const char* const end = fmt::format_to(text, "{}", std::fabs(v));
    shortest_decimal out{};
    int point = -1, leading = 0;
    const char* p = text;
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.') {
            point = out.count + leading;
        } else if (*p == '0' && out.count == 0) {
            ++leading;
        } else {
            assert(out.count < 17 && "a double's shortest form has at most 17 digits");
            out.digits[out.count++] = *p;
        }
    }
    if (point < 0) point = out.count + leading;
    int exponent = 0;
    if (p != end) {
        ++p;
        const bool negative = *p == '-';
        for (++p; p != end; ++p)
            exponent = exponent * 10 + (*p - '0');
        if (negative) exponent = -exponent;
    }
    // The point is already fixed, so dropping end zeros keeps the value: "1200" leaves digits 12
    // with point 4.
    while (out.count > 1 && out.digits[out.count - 1] == '0')
        --out.count;
    // `point` counted the leading zeros, which are not kept as digits, so they come off again.
    // "0.00125" has point 1 and leading 3, giving 125 with point -2; "1.25e+30" gives 1 + 30 = 31.
    out.point = point - leading + exponent;
    return out;
}

std::string whole_digits(double v) {
    assert(std::trunc(v) == v && "whole_digits() takes a whole number");
    return fmt::format("{:.0f}", v);
}

} // namespace sky
