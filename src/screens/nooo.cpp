#include "screens/nooo.hpp"

#include <algorithm>

#include "platform/runtime/canvas.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

// Opaque for 5 draws, fading for 10, gone at the 16th.
void nooo::draw(world& w, canvas& c) {
    i -= 0.1;
    if (lt(i, 0)) {
        w.destroy(*this);
        return;
    }
    c.image(kind_name, 0, x, y, {.alpha = std::min(i, 1.0)});
}

} // namespace sky
