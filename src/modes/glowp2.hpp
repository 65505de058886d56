#pragma once
// The coloured glow at the second player's body, in view 1 only: player
// one's glow with player two's palette.
#include "player/glow.hpp"

namespace sky {

using glowp2 = body_glow<2>;

} // namespace sky
