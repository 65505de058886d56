/*
 * Places the companion where the crack is, then draws in view 0 alone, overlay last so it lies on
 * top.
 */
#include "effects/rachadurap1.hpp"

#include "effects/rachaduraauxp1.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

void rachadurap1::create(world& w) {
    w.create<rachaduraauxp1>(x, y);
}

void rachadurap1::draw(world&, canvas& c) {
    if (c.view_index() != 0) return;
    c.image("rachadurap1", image_index, x, y);
    c.image("rachadura", image_index, x, y);
}

} // namespace sky
