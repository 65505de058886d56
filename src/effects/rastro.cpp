#include "effects/rastro.hpp"

#include "core/game_state.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

void rastro::step(world& w) {
    hspeed = truthy(gs(w).podemover) ? -6 : 0;
}

void rastro::outside(world& w) {
    w.destroy(*this);
}

} // namespace sky
