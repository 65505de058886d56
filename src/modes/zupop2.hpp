#pragma once
// The second player's character while it flies, in view 1 only: player
// one's flyer with player two's fields.
#include "player/zupo.hpp"

namespace sky {

using zupop2 = flyer<2>;

} // namespace sky
