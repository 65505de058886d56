#include "core/number_text.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/runtime/numeric.hpp"

namespace sky {

std::string number_text(double v) {
    const double whole = std::round(v);
    if (eq(v, whole) && std::fabs(whole) < 1e15) {
        // Scores and counters are whole: their digits directly, as "%.0f"
        // prints them, without the cost of printf (several a frame).
        char buf[24];
        char* end = buf + sizeof buf;
        char* p = end;
        const bool negative = whole < 0;
        auto n = static_cast<std::uint64_t>(negative ? -whole : whole);
        do {
            *--p = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n != 0);
        if (negative) *--p = '-'; // -0 rounds to 0 above and never gets here
        return std::string(p, end);
    }
    char buf[64];
    if (eq(v, whole))
        std::snprintf(buf, sizeof buf, "%.0f", whole);
    else
        std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

} // namespace sky
