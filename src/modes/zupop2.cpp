#include "modes/zupop2.hpp"

#include "core/game_state.hpp"
#include "core/sfx.hpp"
#include "effects/rastro.hpp"
#include "effects/sparkp2.hpp"
#include "modes/acaboupvp.hpp"
#include "modes/dummyp2.hpp"
#include "modes/resultadospvp.hpp"
#include "modes/zupo_morreup2.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "player/body_draw.hpp"
#include "player/flight.hpp"
#include "player/zupo_morreu.hpp"

namespace sky {

void zupop2::create(world& w) {
    p2anim = 0;
    gs(w).eixop2 = 0;
    sobe = 0;
    start_back_frames(*this, back_frame_alarm, cont);
    w.create<dummyp2>(x, y);
}

void zupop2::alarm(world&, int index) {
    next_back_frame(*this, back_frame_alarm, index, cont);
}

void zupop2::step(world& w) {
    game_state& g = gs(w);
    p2anim += 1;
    // Player one's crash holds player two where it is, and stops the world.
    if (w.exists<zupo_morreu>()) {
        g.podemover = 0;
        flight::freeze(*this);
    }
    // A request that cannot be honoured (the match is over) is dropped, as
    // player one's is.
    if (truthy(g.pulap2)) {
        const bool honoured = !w.exists<acaboupvp>();
        g.pulap2 = 0;
        if (honoured) {
            sfx(w, "bump");
            flight::flap(w, *this, p2anim, sobe);
        }
    }
    if (truthy(g.bonustrajectories) && ne(gravity, 0)) w.create<rastro>(x, y);

    // Unlike player one, player two stays a flyer when the match is decided:
    // its tilt holds from then on.
    const bool decided = w.exists<resultadospvp>();
    if (truthy(g.podemover) && !decided && !truthy(sobe)) {
        if (gt(g.eixop2, -180)) g.eixop2 -= 10;
        if (lt(g.eixop2, -180)) g.eixop2 = -180;
    }
    if (!decided && truthy(sobe)) {
        if (lt(g.eixop2, 0)) g.eixop2 += 40;
        if (ge(g.eixop2, 0)) g.eixop2 = 0;
        if (gt(vspeed, 0)) sobe = 0;
    }
}

void zupop2::collide(world& w, entity& other) {
    flight::collide(w, *this, other);
}

// Below the screen it crashes there as on the floor, as player one does.
void zupop2::outside(world& w) {
    flight::crash_below_screen(w, *this);
}

void zupop2::end_step(world& w) {
    flight::end_step(w, *this);
}

// No frozen body for player two: a crash is always a dead body.
void zupop2::destroy(world& w) {
    sfx(w, "bateu");
    w.create<sparkp2>(x, y);
    w.create<zupo_morreup2>(x, y);
}

void zupop2::draw(world& w, canvas& c) {
    const game_state& g = gs(w);
    draw_flyer(w, c, *this, g.corp2, g.eixop2, p2anim, cont);
}

} // namespace sky
