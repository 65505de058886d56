#pragma once
// The companion of player 2's floor crack, drawn in view 1 only.
#include "effects/rachaduraauxp1.hpp"

namespace sky {

using rachaduraauxp2 = crack_companion<2>;

} // namespace sky
