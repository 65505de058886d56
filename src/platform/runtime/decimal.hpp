#pragma once
// Decimal numbers as people write them in our text files and scripts, and
// as we write them back. Reading takes [-]digits[.digits][e[+|-]digits], or
// [-].digits..., nothing else (no '+', no blanks, no hex, no inf or nan).
// Both ways are exact, the same on every build, and no locale changes them.
#include <optional>
#include <string>
#include <string_view>

namespace sky {

// The nearest double; nullopt for anything else, and for a number too large
// for a double or so small that it would read as 0.
std::optional<double> parse_decimal(std::string_view text);

// The fewest decimal digits that read back as |v|, the nearest to it among
// several: |v| = 0.digits x 10^point. For a finite v other than 0.
struct shortest_decimal {
    char digits[17];
    int count;
    int point;
};
shortest_decimal shortest_digits(double v);

// Every digit of a whole double's exact value, with a '-' if below 0:
// 2^70 is "1180591620717411303424".
std::string whole_digits(double v);

} // namespace sky
