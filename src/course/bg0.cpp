#include "course/bg0.hpp"

#include "core/game_state.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

// The start tap has just laid the first scrolling tile on the same spot.
void bg0::step(world& w) {
    if (truthy(gs(w).podemover)) w.destroy(*this);
}

} // namespace sky
