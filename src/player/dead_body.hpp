#pragma once
// What both players' dead bodies (zupo_morreu, zupo_morreup2) do alike: the
// jump, the turn onto the back, the landing on the floor and the drawing.
// `tilt` is the player's tilt (`eixo`, `eixop2`), `cont` the back-layer frame.
#include "platform/runtime/canvas.hpp"
#include "platform/runtime/entity.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "scoring/fimdejogo.hpp"

namespace sky::dead_body {

// The body jumps up and back, then falls.
void create(world& w, entity& body, int back_frame_alarm, double& cont);
// It turns over, counter-clockwise, until it lies on its back.
void turn_over(double& tilt);
// Moving, it flaps; the back layer goes once the panel is up.
void draw(world& w, canvas& c, const entity& body, double palette, double tilt, double cont);

// The spark and the floor crack of a landing, just under the body.
template <class Spark, class Crack> void leave_marks(world& w, const entity& body) {
    w.create<Spark>(body.x, body.y + 20);
    w.create<Crack>(body.x, body.y + 20);
}

// The body comes to rest on the floor band. Only the first landing makes the
// marks and the panel; the other player's earlier landing in a match leaves
// the panel already up. The caller then stops the body (`stop`).
template <class Spark, class Crack> void touch_down(world& w, entity& body, double& tilt) {
    constexpr double floor_rest_y = 680; // the body never lies lower than this
    if (gt(body.y, floor_rest_y)) body.y = floor_rest_y;
    if (!w.exists<fimdejogo>()) {
        leave_marks<Spark, Crack>(w, body);
        w.create<fimdejogo>(240, 400);
        tilt = 180;
    }
}

// The program ends while the body still falls: the game is over all the
// same, so the panel comes now and keeps what it keeps when the program ends
// with it up (fimdejogo::program_end); a landing later in the quitting frame
// then finds it there. A save that plays on (the page is hidden) makes no
// panel, and keeps the same from the game state alone. Nothing once the
// panel is up.
inline void end_before_landing(world& w) {
    if (w.exists<fimdejogo>()) return;
    if (w.quitting())
        w.create<fimdejogo>(240, 400);
    else
        fimdejogo::keep_unlanded_game(w);
}

inline void stop(entity& body) {
    body.hspeed = 0;
    body.vspeed = 0;
    body.gravity = 0;
}

} // namespace sky::dead_body
