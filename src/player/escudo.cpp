#include "player/escudo.hpp"

#include "core/game_state.hpp"
#include "course/bcolisao.hpp"
#include "course/piso.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "player/follow.hpp"
#include "player/zupo.hpp"
#include "player/zupo_bateu.hpp"
#include "player/zupo_morreu.hpp"
#include "player/zupo_sm.hpp"

namespace sky {

void escudo::create(world& w) {
    game_state& g = gs(w);
    // One shield per game screen: a later one goes at once.
    if (eq(g.umescudoporpartida, 0))
        w.destroy(*this);
    else if (eq(g.umescudoporpartida, 1))
        g.umescudoporpartida = 0;
    autodestruir = 0;
    energia = 90;
    auxanim = 0;
}

// A later contact does not restart the countdown: the flag only goes up.
void escudo::collide(world&, entity&) {
    autodestruir = 1;
}

void escudo::end_step(world& w) {
    follow_body<zupo, zupo_sm, zupo_bateu, zupo_morreu>(w, *this, when_still::follow_flyer);
    if (truthy(autodestruir)) {
        energia -= 1;
        if (le(energia, 0)) w.destroy(*this);
    }
    if (lt(auxanim, 3))
        auxanim += 1;
    else
        auxanim = 0;
}

void escudo::draw(world&, canvas& c) {
    // Dying, it shows three frames in four.
    if (truthy(autodestruir) && !lt(auxanim, 3)) return;
    c.image("escudo", image_index, x, y);
}

} // namespace sky
