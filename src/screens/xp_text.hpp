#pragma once
// The reticle's texts: the XP with four digits and the two-player win counters.
#include <string>

namespace sky {

// "XP: 0042"; from 9999 on always "XP: 9999".
std::string xp_text(double timesplayed);
// "P1: 03" below 10, "P1: 12" from 10 on (prefix "P1: " or "P2: ").
std::string wins_text(const char* prefix, double wins);

} // namespace sky
