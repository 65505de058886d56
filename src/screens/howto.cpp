#include "screens/howto.hpp"

#include "platform/runtime/canvas.hpp"
#include "platform/runtime/numeric.hpp"

namespace sky {

// Fades in over ten draws, then stays.
void howto::draw(world&, canvas& c) {
    if (lt(i, 1)) i += 0.1;
    c.image(kind_name, 1, x, y, {.alpha = i});
}

} // namespace sky
