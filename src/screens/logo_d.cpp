#include "screens/logo_d.hpp"

#include "core/game_state.hpp"
#include "platform/runtime/canvas.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

// An empty pill over a match's counters would read as theirs, half off them.
void logo_d::draw(world& w, canvas& c) {
    if (!truthy(gs(w).bonusp2)) c.self(*this);
}

} // namespace sky
