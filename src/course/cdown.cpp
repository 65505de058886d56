#include "course/cdown.hpp"

#include "course/scroll.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

void cdown::create(world&) {
    set_motion(270, 10);
}

// It keeps flying down when the world stops; only the drift follows the world.
void cdown::step(world& w) {
    scroll(w, *this, speed::wall);
}

void cdown::outside(world& w) {
    w.destroy(*this);
}

} // namespace sky
