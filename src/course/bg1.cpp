#include "course/bg1.hpp"

#include "course/scroll.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

void bg1::create(world&) {
    ativo = 1;
}

// Tiles chain by position alone, so a stop and a restart leave no seam.
void bg1::step(world& w) {
    if (truthy(ativo) && le(x, 0)) {
        ativo = 0;
        w.create<bg1>(480, 0);
    }
    scroll(w, *this, speed::backdrop);
}

void bg1::outside(world& w) {
    if (lt(x, -480)) w.destroy(*this);
}

} // namespace sky
