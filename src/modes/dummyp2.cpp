/*
 * Takes the body's position at end step, after that frame's steps.
 */
#include "modes/dummyp2.hpp"

#include "modes/p2_follow.hpp"

namespace sky {

void dummyp2::end_step(world& w) {
    follow_p2(w, *this);
}

} // namespace sky
