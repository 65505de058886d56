#pragma once
// The second player hit: player one's dead body with player two's fields,
// in view 1 only.
#include "player/zupo_morreu.hpp"

namespace sky {

using zupo_morreup2 = fallen<2>;

} // namespace sky
