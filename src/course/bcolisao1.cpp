#include "course/bcolisao1.hpp"

#include "course/cdown.hpp"
#include "course/cup.hpp"
#include "course/scroll.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

void bcolisao1::step(world& w) {
    scroll(w, *this, speed::wall);
}

kind_list bcolisao1::collides_with() const {
    return kinds<cup, cdown>();
}

// The halves start where the broken wall stood, so its bodies go at once.
void bcolisao1::collide(world& w, entity&) {
    w.destroy(*this);
}

void bcolisao1::outside(world& w) {
    if (lt(x, 50)) w.destroy(*this);
}

} // namespace sky
