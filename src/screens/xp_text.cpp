/*
 * Builds the reticle's strings by padding number_text output with zeros according to its size.
 */
#include "screens/xp_text.hpp"

#include "core/number_text.hpp"
#include "platform/runtime/numeric.hpp"

namespace sky {

std::string xp_text(double timesplayed) {
    // Caps only the text, keeping it to four digits: 12000 shows as 9999.
    if (ge(timesplayed, 9999)) return "XP: 9999";
    const std::string n = number_text(timesplayed);
    if (lt(timesplayed, 10)) return "XP: 000" + n;
    if (lt(timesplayed, 100)) return "XP: 00" + n;
    if (lt(timesplayed, 1000)) return "XP: 0" + n;
    return "XP: " + n;
}

std::string wins_text(const char* prefix, double wins) {
    return std::string(prefix) + (lt(wins, 10) ? "0" : "") + number_text(wins);
}

} // namespace sky
