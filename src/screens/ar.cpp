#include "screens/ar.hpp"

#include "core/game_state.hpp"
#include "platform/runtime/canvas.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

// Slides in from x 500 and rests at 120 after 20 frames.
void ar::create(world& w) {
    hspeed = -40;
    friction = 2;
    gs(w).inicio = 1;
}

void ar::step(world& w) {
    if (eq(hspeed, 0)) gs(w).inicio = 1;
}

// In two-player mode the label is there but unseen.
void ar::draw(world& w, canvas& c) {
    if (eq(gs(w).bonusp2, 0)) c.self(*this);
}

} // namespace sky
