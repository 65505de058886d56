/*
 * Places the companion where the crack is, then draws in view 1 alone, overlay last so it lies on
 * top.
 */
#include "effects/rachadurap2.hpp"

#include "effects/rachaduraauxp2.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

void rachadurap2::create(world& w) {
    w.create<rachaduraauxp2>(x, y);
}

void rachadurap2::draw(world&, canvas& c) {
    if (c.view_index() != 1) return;
    c.image("rachadurap2", image_index, x, y);
    c.image("rachadura", image_index, x, y);
}

} // namespace sky
