#include "player/zupo.hpp"

#include "core/game_state.hpp"
#include "core/sfx.hpp"
#include "effects/rastro.hpp"
#include "effects/spark.hpp"
#include "modes/acaboupvp.hpp"
#include "modes/resultadospvp.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "player/body_draw.hpp"
#include "player/dummyp1.hpp"
#include "player/flight.hpp"
#include "player/player.hpp"
#include "player/start_of_play.hpp"
#include "player/zupo_bateu.hpp"
#include "player/zupo_morreu.hpp"
#include "player/zupo_neutro.hpp"
#include "screens/ar.hpp"
#include "screens/mira.hpp"

namespace sky {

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
    if constexpr (P == 1) start_of_play::press(w, *this, py);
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
