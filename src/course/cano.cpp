#include "course/cano.hpp"

#include "course/bcolisao1.hpp"
#include "course/bcolisao2.hpp"
#include "course/bcolisao3.hpp"
#include "course/bcolisao4.hpp"
#include "course/cano2.hpp"
#include "course/scroll.hpp"
#include "course/wall_clearing.hpp"
#include "player/bomb.hpp"

namespace sky {

void cano::create(world& w) {
    ativo = 1;
    w.create<bcolisao1>(x, y).set_motion(180, 6);
    w.create<bcolisao2>(x, y).set_motion(180, 6);
    killblocks = 0;
}

void cano::step(world& w) {
    scroll(w, *this, speed::wall);
    clearing_rule_a(w, *this, killblocks);
}

kind_list cano::collides_with() const {
    return kinds<bomb, cano2, bcolisao3, bcolisao4>();
}

void cano::collide(world& w, entity& other) {
    if (other.is<bomb>()) {
        clearing_rule_b(w, *this, killblocks);
        return;
    }
    // A normal wall wins over a wide-gap wall it runs into.
    w.destroy(other);
}

// Walls come in at 520, off the right edge: only the left side removes them.
void cano::outside(world& w) {
    if (le(x, -50)) w.destroy(*this);
}

void cano::destroy(world& w) {
    leave_halves(w, *this);
}

} // namespace sky
