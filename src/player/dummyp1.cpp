/*
 * Puts the anchor on its player's body each end step; with none to follow, it stays put.
 */
#include "player/dummyp1.hpp"

#include "player/follow.hpp"

namespace sky {

template <int P> void anchor<P>::end_step(world& w) {
    follow_current_body<P>(w, *this);
}

template struct anchor<1>;
template struct anchor<2>;

} // namespace sky
