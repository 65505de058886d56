/*
 * Works on the i and j each flash kind owns, passed by reference; create sets both before step
 * fades them.
 */
#include "effects/crash_flash.hpp"

#include "effects/particle1.hpp"
#include "modes/acaboupvp.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"

namespace sky::crash_flash {

void create(world& w, entity& flash, double& i, double& j) {
    for (int n = 0; n < 15; ++n)
        w.create<particle1>(flash.x, flash.y);
    i = 1;
    j = 1;
    if (!w.exists<acaboupvp>()) w.create<acaboupvp>(0, 0);
}

void step(world& w, entity& flash, double& i, double& j) {
    i -= 0.1;
    j += 0.1;
    // Ten steps bring i to about 0, not below, so the flash goes on the eleventh.
    if (lt(i, 0)) w.destroy(flash);
}

void draw(canvas& c, const entity& flash, double i, double j) {
    c.image("spark", flash.image_index, flash.x, flash.y, {.xscale = j, .yscale = j, .alpha = i});
}

} // namespace sky::crash_flash
