/*
 * Marks move at wall speed, keeping their place against the walls, until outside.
 */
#include "effects/rastro.hpp"

#include "course/scroll.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

void rastro::step(world& w) {
    scroll(w, *this, speed::wall);
}

void rastro::outside(world& w) {
    w.destroy(*this);
}

} // namespace sky
