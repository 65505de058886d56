#include "platform/runtime/decimal.hpp"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace sky {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<double> parse_decimal(std::string_view s) {
    std::size_t i = 0;
    std::string digits; // the mantissa without its point
    if (i < s.size() && s[i] == '-') digits += s[i++];
    std::int64_t point_shift = 0; // digits after the point lower the exponent
    bool any_digit = false, nonzero = false;
    for (; i < s.size() && is_digit(s[i]); ++i) {
        digits += s[i];
        any_digit = true;
        nonzero |= s[i] != '0';
    }
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && is_digit(s[i]); ++i) {
            digits += s[i];
            any_digit = true;
            nonzero |= s[i] != '0';
            --point_shift;
        }
    }
    if (!any_digit) return std::nullopt;
    std::int64_t exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
        if (i == s.size() || !is_digit(s[i])) return std::nullopt;
        for (; i < s.size() && is_digit(s[i]); ++i)
            // Far past any double's range either way; stop growing there.
            if (exponent < 100'000'000) exponent = exponent * 10 + (s[i] - '0');
        if (negative) exponent = -exponent;
    }
    if (i != s.size()) return std::nullopt;
    // Without a decimal point strtod reads the same in every locale, and it
    // rounds to nearest like from_chars.
    const std::string plain = digits + "e" + std::to_string(exponent + point_shift);
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(plain.c_str(), &end);
    if (end != plain.c_str() + plain.size() || !std::isfinite(v)) return std::nullopt;
    if (v == 0 && nonzero) return std::nullopt; // too small: from_chars calls that out of range
    return v;
}

} // namespace sky
