#pragma once
// An anchor that sits on the second player's body.
#include "player/dummyp1.hpp"

namespace sky {

using dummyp2 = anchor<2>;

} // namespace sky
