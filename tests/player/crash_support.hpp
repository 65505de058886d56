#pragma once
// Shared steps of the crash scenarios: a level flight towards hand-placed
// walls, and the count of player one's current bodies.
#include "course/cano.hpp"
#include "course/cano2.hpp"
#include "player/zupo_bateu.hpp"
#include "player/zupo_morreu.hpp"
#include "player/zupo_neutro.hpp"
#include "player/zupo_sm.hpp"
#include "support/scenario.hpp"

namespace sky::test {

// Starts a game and holds the flyer level at (240, 388.8), where the start
// flap's first move left it; the wall timer is pushed far away so that only
// hand-placed walls come. The first floor tile needs about 40 frames to reach
// under the flyer's column: `settle` frames of level flight come first.
inline zupo& start_level_flight(game_harness& h, int settle = 60) {
    show_title(h);
    start_game(h);
    zupo& z = *h.first<zupo>();
    z.gravity = 0;
    z.vspeed = 0;
    h.g().frames = -100000;
    h.frames(settle);
    return z;
}

// A wall moving in with the world, like the ones the timer sends.
template <class Wall> Wall& send_wall_at(game_harness& h, double x, double y) {
    Wall& c = h.w().create<Wall>(x, y);
    c.set_motion(180, 6);
    return c;
}

inline int p1_bodies(game_harness& h) {
    return h.count<zupo>() + h.count<zupo_bateu>() + h.count<zupo_sm>() + h.count<zupo_morreu>() +
           h.count<zupo_neutro>();
}

} // namespace sky::test
