#include "modes/ai.hpp"

#include "core/game_state.hpp"
#include "core/number_text.hpp"
#include "effects/rastro.hpp"
#include "effects/spark.hpp"
#include "modes/ghost_trail.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "player/body_draw.hpp"
#include "player/flight.hpp"
#include "scoring/fimdejogo.hpp"

namespace sky {

// Made by the start tap, which is entry 0 of the stored flaps.
void ai::create(world& w) {
    game_state& g = gs(w);
    g.eixoai = 0;
    g.padrao2tind += 1;
    flight::flap(w, *this, ganim, sobe);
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
        flight::flap(w, *this, ganim, sobe);
    }
    if (truthy(g.bonustrajectories) && ne(gravity, 0)) w.create<rastro>(x, y);

    // The player's tilt rule on its own angle.
    flight::tilt(w, *this, g.eixoai, sobe);
}

// A normal wall's bodies or the floor (the collision table).
void ai::collide(world& w, entity&) {
    w.destroy(*this);
}

void ai::end_step(world& w) {
    flight::end_step(w, *this);
}

void ai::destroy(world& w) {
    if (ne(gs(w).padrao2f, 0)) w.create<spark>(x, y);
}

void ai::draw(world& w, canvas& c) {
    const game_state& g = gs(w);
    c.image(kind_name, wing_frame(ganim), x, y, {.angle = g.eixoai, .alpha = 0.5});
    // The stored run's score rides on the ghost.
    c.set_font(font_id::recorde);
    c.set_colour(white);
    c.set_halign(halign::center);
    c.set_valign(valign::middle);
    c.set_alpha(0.6);
    c.text(x, y, number_text(g.padrao2recorde));
}

} // namespace sky
