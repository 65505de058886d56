/*
 * Each random choice is made once, in create; the runtime then moves the particle and draw reads
 * the stored scale and look.
 */
#include "effects/particle1.hpp"

#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

void particle1::create(world& w) {
    rng& r = w.random();
    itamanho = r.random(2) + 0.5;
    j = r.irandom(1);
    image_xscale = image_yscale = itamanho;
    image_angle = 0;
    hspeed = r.irandom(40) - 15;
    // Runs from -65 to -15. Gravity adds only 8 over 20 frames, so even the slowest is still
    // rising at the end.
    vspeed = -15 + (r.irandom(50) - 50);
    gravity = 0.4;
    gravity_direction = 270;
    set_alarm(life_alarm, 20);
}

void particle1::alarm(world& w, int index) {
    if (index == life_alarm) w.destroy(*this);
}

void particle1::outside(world& w) {
    w.destroy(*this);
}

void particle1::draw(world&, canvas& c) {
    if (eq(j, 0))
        c.image("particle1", 0, x, y, {.xscale = itamanho, .yscale = itamanho});
    else if (eq(j, 1))
        c.image("particle2", 0, x, y, {.xscale = itamanho, .yscale = itamanho});
}

} // namespace sky
