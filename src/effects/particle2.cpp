#include "effects/particle2.hpp"

#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

void particle2::create(world& w) {
    rng& r = w.random();
    hspeed = r.irandom(20) - 10;
    vspeed = -8 + (r.irandom(8) - 8);
    gravity = 0.2;
    gravity_direction = 270;
    i = 1;
}

void particle2::step(world& w) {
    i -= 0.1;
    // Ten tenths off 1 leave about 1e-16: the tolerant test reads it as 0.
    if (le(i, 0)) w.destroy(*this);
}

void particle2::outside(world& w) {
    w.destroy(*this);
}

void particle2::draw(world&, canvas& c) {
    c.image("particle2", image_index, x, y, {.alpha = i});
}

} // namespace sky
