// Numbers in the record file, as text: parse_decimal's grammar with a '+'
// and blanks allowed, and the shortest digits that read back, laid out as
// the file has always held them.
#include <cmath>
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
    // Below 2^53 every whole double prints in a few digits without a point.
    if (std::trunc(value) == value && std::fabs(value) < 0x1p53) return whole_digits(value);

    // Anything else: the shortest digits, laid out plainly or with an exponent,
    // whichever is shorter (plainly on a tie).
    const shortest_decimal s = shortest_digits(value);
    const std::string_view digits(s.digits, static_cast<std::size_t>(s.count));
    const int n = s.count;
    const int e = s.point - 1; // the power of ten of the first digit
    // Appended piece by piece: GCC 12 at -O3 warns falsely (restrict) on "." + s.
    std::string scientific(1, digits[0]);
    if (n > 1) scientific.append(".").append(digits.substr(1));
    scientific.append(1, 'e').append(1, e < 0 ? '-' : '+');
    const int power = e < 0 ? -e : e;
    if (power < 10) scientific.append(1, '0');
    scientific.append(std::to_string(power));

    const int plain_size = e >= 0 ? (n <= e + 1 ? e + 1 : n + 1) : n + 1 - e;
    std::string out = value < 0 ? "-" : "";
    if (plain_size > static_cast<int>(scientific.size())) return out.append(scientific);
    if (e >= 0 && n <= e + 1) return whole_digits(value); // whole: every digit exact
    if (e >= 0) return out.append(digits.substr(0, e + 1)).append(".").append(digits.substr(e + 1));
    return out.append("0.").append(-e - 1, '0').append(digits);
}

} // namespace sky
