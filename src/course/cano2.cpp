#include "course/cano2.hpp"

#include "course/bcolisao3.hpp"
#include "course/bcolisao4.hpp"
#include "course/scroll.hpp"
#include "course/wall_clearing.hpp"
#include "platform/runtime/canvas.hpp"
#include "player/bomb.hpp"

namespace sky {

void cano2::create(world& w) {
    ativo = 1;
    w.create<bcolisao3>(x, y).set_motion(180, 6);
    w.create<bcolisao4>(x, y).set_motion(180, 6);
    killblocks = 0;
}

void cano2::step(world& w) {
    scroll(w, *this, speed::wall);
    clearing_rule_a(w, *this, killblocks);
}

kind_list cano2::collides_with() const {
    return kinds<bomb>();
}

void cano2::collide(world& w, entity&) {
    clearing_rule_b(w, *this, killblocks);
}

void cano2::outside(world& w) {
    if (le(x, -50)) w.destroy(*this);
}

void cano2::destroy(world& w) {
    leave_halves(w, *this);
}

// Wide-gap walls look faintly blue.
void cano2::draw(world&, canvas& c) {
    c.self(*this);
    c.image(kind_name, image_index, x, y, image_xscale, image_yscale, image_angle, blue, 0.1);
}

} // namespace sky
