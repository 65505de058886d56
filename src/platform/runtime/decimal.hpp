#pragma once
// Decimal numbers as people write them in our text files and scripts:
// [-]digits[.digits][e[+|-]digits], or [-].digits..., nothing else (no '+',
// no blanks, no hex, no inf or nan). The value is the nearest double, as
// std::from_chars gives it, from code that every standard library builds
// (some lack from_chars for doubles) and that no locale can change.
#include <optional>
#include <string_view>

namespace sky {

// nullopt for anything else, and for a number too large for a double or
// so small that it would read as 0.
std::optional<double> parse_decimal(std::string_view text);

} // namespace sky
