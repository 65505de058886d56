#pragma once
// The floor crack where player 2's dead body landed, drawn in view 1 only.
#include "effects/rachaduraauxp2.hpp"
#include "effects/rachadurap1.hpp"

namespace sky {

using rachadurap2 = floor_crack<2>;

} // namespace sky
