#include "course/wall_body.hpp"

#include "course/cdown.hpp"
#include "course/cup.hpp"
#include "course/scroll.hpp"
#include "platform/runtime/world.hpp"

namespace sky::wall_body {

void step(world& w, entity& body) {
    scroll(w, body, speed::wall);
}

kind_list collides_with() {
    return kinds<cup, cdown>();
}

// The halves start where the broken wall stood, so its bodies go at once.
void collide(world& w, entity& body) {
    w.destroy(body);
}

void outside(world& w, entity& body) {
    if (lt(body.x, 50)) w.destroy(body);
}

} // namespace sky::wall_body
