#include "core/number_text.hpp"

#include <cmath>
#include <cstdio>

#include "platform/runtime/numeric.hpp"

namespace sky {

std::string number_text(double v) {
    char buf[64];
    const double whole = std::round(v);
    if (eq(v, whole))
        std::snprintf(buf, sizeof buf, "%.0f", whole == 0 ? 0.0 : whole); // no "-0"
    else
        std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

} // namespace sky
