#pragma once
// The ghost run's cleared state: every counter, index, length and both runs'
// scores 0, and the first element of each of the four arrays 0. Switching
// the ghost run on or off in the bonus menu starts from here.
#include "core/game_state.hpp"

namespace sky {

inline void clear_ghost(game_state& g) {
    g.padrao1f = 0;
    g.padrao1t.set(0, 0);
    g.padrao1tind = 0;
    g.padrao1tmax = 0;
    g.padrao1p.set(0, 0);
    g.padrao1pind = 0;
    g.padrao1recorde = 0;
    g.padrao2f = 0;
    g.padrao2t.set(0, 0);
    g.padrao2tind = 0;
    g.padrao2tmax = 0;
    g.padrao2p.set(0, 0);
    g.padrao2pind = 0;
    g.padrao2pindmax = 0;
    g.padrao2recorde = 0;
}

} // namespace sky
