#include "course/bcolisao2.hpp"

#include "course/cdown.hpp"
#include "course/cup.hpp"
#include "course/scroll.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

void bcolisao2::step(world& w) {
    scroll(w, *this, speed::wall);
}

kind_list bcolisao2::collides_with() const {
    return kinds<cup, cdown>();
}

// The halves start where the broken wall stood, so its bodies go at once.
void bcolisao2::collide(world& w, entity&) {
    w.destroy(*this);
}

void bcolisao2::outside(world& w) {
    if (lt(x, 50)) w.destroy(*this);
}

} // namespace sky
