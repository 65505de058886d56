/*
 * Turns a frame count into minutes and zero-or-negative seconds, then into clock text.
 */
#include "screens/clock_text.hpp"

#include <cmath>

#include "core/number_text.hpp"
#include "platform/runtime/numeric.hpp"

namespace sky {

void clock_fields(double rframes, double& minutos, double& segundos) {
    minutos = 0;
    for (double band = 1; band <= 5; ++band)
        if (ge(rframes, band * 1800)) minutos = band;
    segundos = (minutos * 1800 - rframes) / 30;
}

std::string clock_text(double minutos, double& segundos) {
    // Flooring a negative value rounds its size up: 1790 frames give -59.67, so s is 60 and the
    // text 01:00.
    const double s = std::fabs(std::floor(segundos + epsilon));
    if (!eq(s, 60))
        return "0" + number_text(minutos) + ":" + (lt(s, 10) ? "0" : "") + number_text(s);
    segundos = 0;
    return "0" + number_text(minutos + 1) + ":" + "0" + "0";
}

} // namespace sky
