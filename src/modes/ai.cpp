#include "modes/ai.hpp"

#include "core/game_state.hpp"
#include "core/number_text.hpp"
#include "effects/rastro.hpp"
#include "effects/spark.hpp"
#include "modes/ghost_trail.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "scoring/fimdejogo.hpp"

namespace sky {

namespace {

void freeze(ai& a) {
    a.hspeed = a.vspeed = a.gravity = 0;
}

// The player's flap: same gravity, same speed, same ring.
void flap(world& w, ai& a) {
    const game_state& g = gs(w);
    w.ring_burst(a.x, a.y - 10);
    a.gravity = g.gravidade;
    a.gravity_direction = 270;
    a.vspeed = g.impulso;
    if (w.exists<fimdejogo>()) freeze(a);
    a.sobe = 1;
}

} // namespace

// Made by the start tap, which is entry 0 of the stored flaps.
void ai::create(world& w) {
    game_state& g = gs(w);
    g.eixoai = 0;
    g.padrao2tind += 1;
    flap(w, *this);
    ganim = 0;
}

void ai::step(world& w) {
    game_state& g = gs(w);
    ganim += 1;
    // Nothing stored yet (the first ghost game), or the player has crashed.
    // The rest of the step still runs, as for any removal in a reaction.
    if (eq(g.padrao2f, 0)) w.destroy(*this);
    if (w.exists<spark>()) w.destroy(*this);

    if (ne(g.padrao2f, 0)) {
        if (lt(g.padrao2tind, g.padrao2tmax - 2))
            w.create<rastroai>(x, y);
        else
            w.create<rastroaicrit>(x, y);
    }
    // One stored flap at most per frame; the controller has already counted
    // this frame, hence the - 1.
    if (lt(g.padrao2tind, g.padrao2tmax) && eq(g.padrao1f - 1, g.padrao2t.get(g.padrao2tind))) {
        g.padrao2tind += 1;
        ganim = 0;
        flap(w, *this);
    }
    if (truthy(g.bonustrajectories) && ne(gravity, 0)) w.create<rastro>(x, y);

    // The player's tilt rule on its own angle.
    if (truthy(g.podemover) && !truthy(sobe)) {
        if (gt(g.eixoai, -180)) g.eixoai -= 10;
        if (lt(g.eixoai, -180)) g.eixoai = -180;
    }
    if (truthy(sobe)) {
        if (lt(g.eixoai, 0)) g.eixoai += 40;
        if (ge(g.eixoai, 0)) g.eixoai = 0;
        if (gt(vspeed, 0)) sobe = 0;
    }
}

// A normal wall's bodies or the floor (the collision table).
void ai::collide(world& w, entity&) {
    w.destroy(*this);
}

void ai::end_step(world& w) {
    if (w.exists<fimdejogo>()) freeze(*this);
}

void ai::destroy(world& w) {
    if (ne(gs(w).padrao2f, 0)) w.create<spark>(x, y);
}

void ai::draw(world& w, canvas& c) {
    const game_state& g = gs(w);
    const double wing = lt(ganim, 10) ? 0 : le(ganim, 20) ? 1 : 2;
    c.image(kind_name, wing, x, y, 1, 1, g.eixoai, white, 0.5);
    // The stored run's score rides on the ghost.
    c.set_font(font_id::recorde);
    c.set_colour(white);
    c.set_halign(halign::center);
    c.set_valign(valign::middle);
    c.set_alpha(0.6);
    c.text(x, y, number_text(g.padrao2recorde));
}

} // namespace sky
