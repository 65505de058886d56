/*
 * Bursts particles, then grows and fades a flash in view 0 until it destroys itself.
 */
#include "effects/spark.hpp"

#include "effects/particle1.hpp"
#include "modes/acaboupvp.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

void spark::create(world& w) {
    for (int n = 0; n < 15; ++n)
        w.create<particle1>(x, y);
    i = 1;
    j = 1;
    // Later sparks find the marker already there and add no second one.
    if (!w.exists<acaboupvp>()) w.create<acaboupvp>(0, 0);
}

void spark::step(world& w) {
    i -= 0.1;
    j += 0.1;
    // Ten steps bring i to about 0; the eleventh takes it below.
    if (lt(i, 0)) w.destroy(*this);
}

void spark::draw(world&, canvas& c) {
    if (c.view_index() != 0) return;
    c.image("spark", image_index, x, y, j, j, 0, white, i);
}

} // namespace sky
