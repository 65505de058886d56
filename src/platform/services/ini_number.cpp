// Numbers in the record file, as text. Built on parse_decimal and snprintf:
// the web build's C++ library has no floating-point from_chars/to_chars, and
// the file must read and write the same bytes on every build. snprintf follows
// the locale, so its decimal point is swapped back to '.'.
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/decimal.hpp"
#include "platform/services/ini_text.hpp"

namespace sky {
namespace {

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view locale_point() {
    const char* p = std::localeconv()->decimal_point;
    return (p && *p) ? std::string_view(p) : std::string_view(".");
}

// snprintf with '.' for the decimal point whatever the locale says. Built
// char by char: GCC 12 at -O3 warns falsely (restrict) on string::replace.
template <typename... Args> std::string c_format(const char* format, Args... args) {
    char buffer[400]; // "%.0f" of the largest double is 309 digits
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    const std::string_view text(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    const std::string_view point = locale_point();
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (point != "." && text.substr(i).starts_with(point)) {
            out.push_back('.');
            i += point.size();
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

// The shortest decimal digits that read back as `v` (finite, above 0), the
// nearest to `v` among those, and the power of ten of the first digit.
struct shortest {
    std::string digits;
    int exponent = 0;
};

bool reads_back(std::uint64_t mantissa, int power, double v) {
    return parse_decimal(c_format("%llue%d", static_cast<unsigned long long>(mantissa), power)) ==
           v;
}

shortest shortest_digits(double v) {
    for (int precision = 1; precision <= 17; ++precision) {
        // The correctly rounded digits of this length are the nearest ones; if
        // they miss, only their neighbour on the far side of `v` can still
        // read back (just above a power of two the gap below is half as wide).
        const std::string e = c_format("%.*e", precision - 1, v); // "d.ddde+XX"
        const std::size_t at = e.find('e');
        std::string text = e.substr(0, 1) + (at > 1 ? e.substr(2, at - 2) : "");
        int exponent = std::atoi(e.c_str() + at + 1);
        const std::uint64_t m = std::strtoull(text.c_str(), nullptr, 10);
        const int power = exponent - (precision - 1);
        const std::uint64_t neighbour = parse_decimal(e).value_or(v) < v ? m + 1 : m - 1;
        std::uint64_t found = 0;
        if (reads_back(m, power, v)) {
            found = m;
        } else if (reads_back(neighbour, power, v)) {
            found = neighbour;
        } else {
            continue;
        }
        shortest out;
        out.digits = std::to_string(found);
        out.exponent = power + static_cast<int>(out.digits.size()) - 1;
        while (out.digits.size() > 1 && out.digits.back() == '0')
            out.digits.pop_back();
        return out;
    }
    // Seventeen digits always read back; kept for a C library that rounds badly.
    const std::string e = c_format("%.16e", v);
    return {e.substr(0, 1) + e.substr(2, 16), std::atoi(e.c_str() + e.find('e') + 1)};
}

} // namespace

std::optional<double> ini_number(std::string_view value) {
    while (!value.empty() && blank(value.front())) // blanks inside quotes: " 12 "
        value.remove_prefix(1);
    while (!value.empty() && blank(value.back()))
        value.remove_suffix(1);
    // People who edit the file by hand write a '+'.
    if (value.size() > 1 && value.front() == '+' && value[1] != '-' && value[1] != '+')
        value.remove_prefix(1);
    // The rest as every number we read: too large or too small to hold is none.
    return parse_decimal(value);
}

std::string ini_number_text(double value) {
    if (value == 0) return "0"; // minus zero too
    const double magnitude = std::fabs(value);
    // Below 2^53 every whole double prints in a few digits without a point.
    if (std::trunc(value) == value && magnitude < 0x1p53) return c_format("%.0f", value);

    // Anything else: the shortest digits, laid out plainly or with an exponent,
    // whichever is shorter (plainly on a tie).
    const shortest s = shortest_digits(magnitude);
    const int n = static_cast<int>(s.digits.size());
    const int e = s.exponent;
    // Appended piece by piece: GCC 12 at -O3 warns falsely (restrict) on "." + s.
    std::string scientific(1, s.digits[0]);
    if (n > 1) scientific.append(".").append(s.digits, 1);
    scientific.append(c_format("e%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e));

    const int plain_size = e >= 0 ? (n <= e + 1 ? e + 1 : n + 1) : n + 1 - e;
    std::string out = value < 0 ? "-" : "";
    if (plain_size > static_cast<int>(scientific.size())) return out.append(scientific);
    if (e >= 0 && n <= e + 1) return c_format("%.0f", value); // whole: every digit exact
    if (e >= 0) return out.append(s.digits, 0, e + 1).append(".").append(s.digits, e + 1);
    return out.append("0.").append(-e - 1, '0').append(s.digits);
}

} // namespace sky
