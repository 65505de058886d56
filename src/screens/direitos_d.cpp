#include "screens/direitos_d.hpp"

#include "platform/runtime/canvas.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

// Gone in the tenth step.
void direitos_d::step(world& w) {
    i -= 0.1;
    if (le(i, 0)) w.destroy(*this);
}

void direitos_d::draw(world&, canvas& c) {
    c.image(kind_name, 0, x, y, {.alpha = i});
}

} // namespace sky
