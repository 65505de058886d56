/*
 * Draws the floor crack and its companion at the entity's place; the "rachadura" overlay comes
 * second so it covers the image.
 */
#include "effects/crack.hpp"

#include "platform/runtime/canvas.hpp"

namespace sky::crack {

void draw(canvas& c, const entity& e, std::string_view image) {
    c.image(image, e.image_index, e.x, e.y);
    c.image("rachadura", e.image_index, e.x, e.y);
}

void draw_companion(canvas& c, const entity& e, std::string_view image) {
    c.image(image, e.image_index, e.x, e.y);
}

} // namespace sky::crack
