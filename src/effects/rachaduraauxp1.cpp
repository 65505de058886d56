/*
 * Draws the companion image at its own position, skipping views other than 0.
 */
#include "effects/rachaduraauxp1.hpp"

#include "platform/runtime/world.hpp"

namespace sky {

void rachaduraauxp1::draw(world&, canvas& c) {
    if (c.view_index() != 0) return;
    c.image("rachaduraauxp1", image_index, x, y);
}

} // namespace sky
