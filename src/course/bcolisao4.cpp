#include "course/bcolisao4.hpp"

#include "course/cdown.hpp"
#include "course/cup.hpp"
#include "course/scroll.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

void bcolisao4::step(world& w) {
    scroll(w, *this, speed::wall);
}

kind_list bcolisao4::collides_with() const {
    return kinds<cup, cdown>();
}

// The halves start where the broken wall stood, so its bodies go at once.
void bcolisao4::collide(world& w, entity&) {
    w.destroy(*this);
}

void bcolisao4::outside(world& w) {
    if (lt(x, 50)) w.destroy(*this);
}

} // namespace sky
