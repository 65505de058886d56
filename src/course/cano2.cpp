/*
 * Passes this wall's own fields to the rules it shares with cano, so a break can set killblocks
 * before the removal leaves the halves.
 */
#include "course/cano2.hpp"

#include "course/bcolisao.hpp"
#include "course/wall_rules.hpp"
#include "platform/runtime/canvas.hpp"
#include "player/bomb.hpp"

namespace sky {

void cano2::create(world& w) {
    wall_rules::create<bcolisao3, bcolisao4>(w, *this, ativo, killblocks);
}

void cano2::step(world& w) {
    wall_rules::step(w, *this, killblocks);
}

// The collision table pairs this kind with bomb alone, so the other entity needs no kind test.
void cano2::collide(world& w, entity&) {
    burst_on_bomb(w, *this, killblocks);
}

void cano2::outside(world& w) {
    wall_rules::outside(w, *this);
}

void cano2::destroy(world& w) {
    leave_halves(w, *this);
}

// Wide-gap walls look faintly blue.
void cano2::draw(world&, canvas& c) {
    c.self(*this);
    c.image(kind_name, image_index, x, y,
            {.xscale = image_xscale,
             .yscale = image_yscale,
             .angle = image_angle,
             .tint = blue,
             .alpha = 0.1});
}

} // namespace sky
