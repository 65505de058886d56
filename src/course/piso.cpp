#include "course/piso.hpp"

#include "course/scroll.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

void piso::create(world&) {
    ativo = 1;
}

// The next tile comes in at 480 once this one is left of 190 (at x 186), so
// tiles start 294 apart and the 300-wide images overlap.
void piso::step(world& w) {
    scroll(w, *this, speed::floor);
    if (truthy(ativo) && lt(x, 190)) {
        w.create<piso>(480, y);
        ativo = 0;
    }
}

void piso::outside(world& w) {
    if (lt(x, -300)) w.destroy(*this);
}

} // namespace sky
