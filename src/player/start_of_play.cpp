#include "player/start_of_play.hpp"

#include "core/destroy_all.hpp"
#include "core/game_state.hpp"
#include "core/sfx.hpp"
#include "course/bg1.hpp"
#include "course/piso.hpp"
#include "effects/particle2.hpp"
#include "modes/acaboupvp.hpp"
#include "modes/ai.hpp"
#include "modes/controleviews.hpp"
#include "modes/ghostcontrole.hpp"
#include "modes/resultadospvp.hpp"
#include "modes/zupo_morreup2.hpp"
#include "modes/zupop2.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "player/escudo.hpp"
#include "player/flight.hpp"
#include "scoring/fimdejogo.hpp"
#include "screens/ar.hpp"
#include "screens/bigzupo.hpp"
#include "screens/cadeadodead.hpp"
#include "screens/fundo.hpp"
#include "screens/fundoslider.hpp"
#include "screens/howto.hpp"
#include "screens/htp.hpp"
#include "screens/menu.hpp"
#include "screens/mira.hpp"
#include "screens/nooo.hpp"

namespace sky::start_of_play {

namespace {

constexpr double start_zone_y = 640; // presses from here down start a game
constexpr double locked_press_y = 500;

// Two fingers landing in one frame give one flap. In a ghost game that frame
// is recorded once: the ghost takes one stored flap a frame, and a repeated
// frame would leave it waiting for good.
bool same_frame_flap(world& w) {
    const game_state& g = gs(w);
    return w.exists<ghostcontrole>() && gt(g.padrao1tind, 0) &&
           eq(g.padrao1t.get(g.padrao1tind - 1), g.padrao1f);
}

// The title goes as play begins (the menu takes its buttons with it).
void clear_title(world& w) {
    destroy_all<ar>(w);
    destroy_all<htp>(w);
    destroy_all<howto>(w);
    destroy_all<mira>(w);
    destroy_all<menu>(w);
    destroy_all<cadeadodead>(w);
    destroy_all<bigzupo>(w);
    destroy_all<fundo>(w);
    destroy_all<fundoslider>(w);
}

// What the switches ask for: the second player with the split screen, the
// ghost, the shield. Each only once, as a press comes every tap.
void start_modes(world& w, const zupo& z) {
    const game_state& g = gs(w);
    if (truthy(g.bonusp2) && !w.exists<zupop2>() && !w.exists<zupo_morreup2>()) {
        w.create<zupop2>(z.x, z.y);
        w.create<controleviews>(0, 0);
    }
    if (truthy(g.bonusghost) && !w.exists<ghostcontrole>()) {
        w.create<ghostcontrole>(0, 0);
        w.create<ai>(z.x, z.y);
    }
    if (!w.exists<escudo>() && truthy(g.bonusmagicshield)) w.create<escudo>(z.x, z.y);
}

// A tap flaps the one player (in a match the pads flap instead).
void flap_on_tap(world& w, zupo& z) {
    game_state& g = gs(w);
    sfx(w, "bump");
    // The ghost records the frame of every tapped flap.
    if (!same_frame_flap(w)) {
        g.padrao1t.set(g.padrao1tind, g.padrao1f);
        g.padrao1tind += 1;
        if (lt(g.padrao1tmax, g.padrao2tmax)) g.padrao1tmax = g.padrao1tind;
    }
    for (int n = 0; n < 3; ++n)
        w.create<particle2>(z.x, z.y);
    flight::flap(w, z, z.anim, z.sobe);
}

// The first tap of a game sets the world moving, with its first floor tile
// and the scrolling backdrop; a finished match does not start again.
void start_world(world& w) {
    game_state& g = gs(w);
    if (!w.exists<resultadospvp>() && !w.exists<acaboupvp>() && eq(g.podemover, 0)) {
        g.podemover = 1;
        w.create<piso>(480, 690);
        w.create<bg1>(0, 0);
    }
}

} // namespace

void press(world& w, zupo& z, double py) {
    game_state& g = gs(w);
    if (w.exists<ar>() && ge(py, start_zone_y)) g.inicio = 0;

    // After a five-minute time-out nothing starts; low presses get the refusal flash.
    if (eq(g.rframes, -99)) {
        if (!w.exists<fimdejogo>() && ge(py, locked_press_y)) w.create<nooo>(155, 170);
        return;
    }
    // No tap reaches a character at or above the top edge.
    if (!eq(g.inicio, 0) || !gt(z.y, 0)) return;

    // In this order: the modes' entities join before the flap and the world
    // starts last, so the first tile and the backdrop come after them.
    clear_title(w);
    start_modes(w, z);
    if (!truthy(g.bonusp2)) flap_on_tap(w, z);
    start_world(w);
}

} // namespace sky::start_of_play
