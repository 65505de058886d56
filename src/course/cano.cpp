#include "course/cano.hpp"

#include "course/bcolisao.hpp"
#include "course/cano2.hpp"
#include "course/wall_rules.hpp"
#include "player/bomb.hpp"

namespace sky {

void cano::create(world& w) {
    wall_rules::create<bcolisao1, bcolisao2>(w, *this, ativo, killblocks);
}

void cano::step(world& w) {
    wall_rules::step(w, *this, killblocks);
}

void cano::collide(world& w, entity& other) {
    if (other.is<bomb>()) {
        burst_on_bomb(w, *this, killblocks);
        return;
    }
    // A normal wall wins over a wide-gap wall it runs into.
    w.destroy(other);
}

void cano::outside(world& w) {
    wall_rules::outside(w, *this);
}

void cano::destroy(world& w) {
    leave_halves(w, *this);
}

} // namespace sky
