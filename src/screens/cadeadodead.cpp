#include "screens/cadeadodead.hpp"

#include "core/game_state.hpp"
#include "platform/runtime/canvas.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

// Only a first-launch title shows the padlocks breaking.
void cadeadodead::create(world& w) {
    if (eq(gs(w).firstload, 0)) w.destroy(*this);
}

// From 1.2 times its size, fading out over 50 draws.
void cadeadodead::draw(world& w, canvas& c) {
    if (ge(j, 0)) {
        j -= 0.02;
        if (lt(j, 0)) w.destroy(*this);
        i += 0.2;
    }
    if (!alive()) return;
    c.image(kind_name, 0, x, y, {.xscale = i, .yscale = i, .alpha = j});
}

} // namespace sky
