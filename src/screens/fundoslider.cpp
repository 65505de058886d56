#include "screens/fundoslider.hpp"

#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

void fundoslider::create(world&) {
    set_motion(270, 1);
}

// Back to the top before this frame's move: it shows from y 21 to 420.
void fundoslider::step(world&) {
    if (ge(y, 420)) y = 20;
}

} // namespace sky
