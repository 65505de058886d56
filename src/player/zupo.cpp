#include "player/zupo.hpp"

#include "core/destroy_all.hpp"
#include "core/game_state.hpp"
#include "core/sfx.hpp"
#include "course/bcolisao.hpp"
#include "course/bg1.hpp"
#include "course/cano.hpp"
#include "course/cano2.hpp"
#include "course/piso.hpp"
#include "effects/particle2.hpp"
#include "effects/rastro.hpp"
#include "effects/spark.hpp"
#include "modes/acaboupvp.hpp"
#include "modes/ai.hpp"
#include "modes/controleviews.hpp"
#include "modes/ghostcontrole.hpp"
#include "modes/resultadospvp.hpp"
#include "modes/zupo_morreup2.hpp"
#include "modes/zupop2.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "player/body_draw.hpp"
#include "player/dummyp1.hpp"
#include "player/escudo.hpp"
#include "player/flight.hpp"
#include "player/player.hpp"
#include "player/zupo_bateu.hpp"
#include "player/zupo_morreu.hpp"
#include "player/zupo_neutro.hpp"
#include "scoring/fimdejogo.hpp"
#include "scoring/pass_rule.hpp"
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

namespace sky {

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

// The start and flap reaction of player one's character.
void take_press(world& w, zupo& z, double py) {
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

} // namespace

// A dead body of this player still lies on the floor: this game is over for
// it, so no flyer.
template <int P> void flyer<P>::create(world& w) {
    if (w.exists<fallen<P>>()) w.destroy(*this);
    player<P>::tilt(gs(w)) = 0;
    sobe = 0;
    anim = 0;
    start_back_frames(*this, back_frame_alarm, cont);
    w.create<anchor<P>>(x, y);
}

template <int P> void flyer<P>::alarm(world&, int index) {
    next_back_frame(*this, back_frame_alarm, index, cont);
}

// Presses reach player one's character only: player two flaps on request.
template <int P> void flyer<P>::press(world& w, double /*px*/, double py) {
    if constexpr (P == 1) take_press(w, *this, py);
}

template <int P> void flyer<P>::step(world& w) {
    game_state& g = gs(w);
    anim += 1;
    // A decided match: player one's flyer goes (its removal leaves a
    // zupo_neutro), player two's stays a flyer and holds its tilt.
    const bool decided = w.exists<resultadospvp>();
    if (P == 1 && decided) w.destroy(*this);
    // The other player's crash holds this one where it is, and stops the world.
    if (w.exists<fallen<player<P>::other>>()) {
        g.podemover = 0;
        flight::freeze(*this);
    }
    // The pad's or the key's flap: no puffs, nothing recorded for the ghost.
    // The title's waiting character never takes one, and a finished match
    // takes none either: such a request is dropped, never kept for a later
    // game, where it would flap a character nobody started.
    double& flag = player<P>::flap_flag(g);
    if (truthy(flag)) {
        const bool honoured = !w.exists<acaboupvp>() && eq(g.inicio, 0);
        flag = 0;
        if (honoured) {
            sfx(w, "bump");
            flight::flap(w, *this, anim, sobe);
        }
    }
    if (truthy(g.bonustrajectories) && ne(gravity, 0)) w.create<rastro>(x, y);
    if (P == 1 || !decided) flight::tilt(w, *this, player<P>::tilt(g), sobe);
}

template <int P> void flyer<P>::collide(world& w, entity& other) {
    flight::collide(w, *this, other);
}

// Below the screen it crashes there as on the floor.
template <int P> void flyer<P>::outside(world& w) {
    flight::crash_below_screen(w, *this);
}

template <int P> void flyer<P>::end_step(world& w) {
    flight::end_step(w, *this);
}

// A crash leaves the spark and the next body: for player one the spinning
// body while a spare life is held, else (and always for player two, who has
// none) the dead body. A decided match freezes player one instead.
template <int P> void flyer<P>::destroy(world& w) {
    if (P == 1 && w.exists<resultadospvp>()) {
        w.create<zupo_neutro>(x, y);
        return;
    }
    sfx(w, "bateu");
    w.create<crash_spark<P>>(x, y);
    if (P == 1 && eq(gs(w).vida, 1))
        w.create<zupo_bateu>(x, y);
    else
        w.create<fallen<P>>(x, y);
}

template <int P> void flyer<P>::draw(world& w, canvas& c) {
    game_state& g = gs(w);
    // The title shows its own large character instead.
    if (w.exists<mira>() || w.exists<ar>()) return;
    draw_flyer(w, c, *this, player<P>::palette(g), player<P>::tilt(g), anim, cont);
}

template struct flyer<1>;
template struct flyer<2>;

} // namespace sky
