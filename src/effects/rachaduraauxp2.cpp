/*
 * Draws the companion image at its own position, skipping views other than 1.
 */
#include "effects/rachaduraauxp2.hpp"

#include "platform/runtime/world.hpp"

namespace sky {

void rachaduraauxp2::draw(world&, canvas& c) {
    if (c.view_index() != 1) return;
    c.image("rachaduraauxp2", image_index, x, y);
}

} // namespace sky
