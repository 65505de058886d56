#include "course/cup.hpp"

#include "course/scroll.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

void cup::create(world&) {
    set_motion(90, 10);
}

// It keeps flying up when the world stops; only the drift follows the world.
void cup::step(world& w) {
    scroll(w, *this, speed::wall);
}

void cup::outside(world& w) {
    w.destroy(*this);
}

} // namespace sky
