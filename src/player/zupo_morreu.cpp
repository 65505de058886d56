#include "player/zupo_morreu.hpp"

#include "core/game_state.hpp"
#include "core/sfx.hpp"
#include "course/piso.hpp"
#include "effects/rachadurap1.hpp"
#include "effects/spark.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "player/body_draw.hpp"
#include "player/flight.hpp"
#include "player/player.hpp"
#include "scoring/fimdejogo.hpp"

namespace sky {

namespace {

constexpr double floor_rest_y = 680; // a dead body never lies lower than this

// The program ends while a body still falls: the game is over all the same,
// so the panel comes now and keeps what it keeps when the program ends with
// it up (fimdejogo::program_end); a landing later in the quitting frame then
// finds it there. A save that plays on (the page is hidden) makes no panel,
// and keeps the same from the game state alone. Nothing once the panel is up.
void end_before_landing(world& w) {
    if (w.exists<fimdejogo>()) return;
    if (w.quitting())
        w.create<fimdejogo>(240, 400);
    else
        fimdejogo::keep_unlanded_game(w);
}

// The spark and the floor crack of a landing, just under the body.
template <int P> void leave_marks(world& w, const entity& body) {
    w.create<crash_spark<P>>(body.x, body.y + 20);
    w.create<floor_crack<P>>(body.x, body.y + 20);
}

} // namespace

// The body jumps up and back, then falls.
template <int P> void fallen<P>::create(world& w) {
    sfx(w, "fall");
    gravity = 0.8;
    gravity_direction = 270;
    hspeed = -2;
    vspeed = -10;
    start_back_frames(*this, back_frame_alarm, cont);
    // A crash in the frame the program quits in comes after the quit's
    // program_end: this game is kept all the same.
    if (w.quitting()) end_before_landing(w);
}

template <int P> void fallen<P>::program_end(world& w) {
    // A match both players lost is kept once, by player one's body.
    if (P == 2 && w.exists<fallen<1>>()) return;
    end_before_landing(w);
}

template <int P> void fallen<P>::alarm(world&, int index) {
    next_back_frame(*this, back_frame_alarm, index, cont);
}

// It turns over, counter-clockwise, until it lies on its back.
template <int P> void fallen<P>::step(world& w) {
    double& tilt = player<P>::tilt(gs(w));
    if (lt(tilt, 180)) tilt += 20;
    if (gt(tilt, 180)) tilt = 180;
}

template <int P> void fallen<P>::collide(world& w, entity& other) {
    if (other.is<piso>()) land(w);
}

// A dead body below the screen has missed every floor tile (none was there,
// or it fell too fast): it lands all the same, so the panel always comes.
template <int P> void fallen<P>::outside(world& w) {
    if (flight::below_screen(*this)) land(w);
}

// The body comes to rest on the floor band. Only the first landing makes the
// marks and the panel; the other player's earlier landing in a match leaves
// the panel already up.
template <int P> void fallen<P>::land(world& w) {
    double& tilt = player<P>::tilt(gs(w));
    if (gt(y, floor_rest_y)) y = floor_rest_y;
    if (!w.exists<fimdejogo>()) {
        leave_marks<P>(w, *this);
        w.create<fimdejogo>(240, 400);
        tilt = 180;
    }
    // Player two's body, landing after player one's raised the panel, still
    // leaves its own spark and crack (once: the crack stays). Player one's
    // lands without them after player two's.
    if constexpr (P == 2) {
        if (!w.exists<floor_crack<2>>()) {
            leave_marks<2>(w, *this);
            tilt = 180;
        }
        if (w.count<fimdejogo>() == 1) tilt = 180;
    }
    hspeed = 0;
    vspeed = 0;
    gravity = 0;
}

// Moving, it flaps; the back layer goes once the panel is up.
template <int P> void fallen<P>::draw(world& w, canvas& c) {
    game_state& g = gs(w);
    const bool moving = ne(hspeed, 0) || ne(vspeed, 0);
    const body_look look{moving ? 2.0 : 1.0, player<P>::tilt(g), false, !w.exists<fimdejogo>(),
                         cont};
    draw_body(w, c, *this, player<P>::palette(g), look);
}

template struct fallen<1>;
template struct fallen<2>;

} // namespace sky
