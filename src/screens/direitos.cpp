#include "screens/direitos.hpp"

#include "platform/runtime/canvas.hpp"
#include "platform/runtime/world.hpp"
#include "screens/direitos_d.hpp"

namespace sky {

// Any press takes the notice away, the start press included.
void direitos::press(world& w, double, double) {
    w.destroy(*this);
}

void direitos::destroy(world& w) {
    w.create<direitos_d>(x, y);
}

void direitos::draw(world&, canvas& c) {
    c.image(kind_name, 0, x, y);
    c.image("mossworks", 0, 240, 630);
}

} // namespace sky
