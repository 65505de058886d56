/*
 * Runs a chain of links: an armed link pressed within cheat_half of its centre creates its
 * successor in place and destroys itself, and the last adds the XP instead.
 */
#include "screens/cheat.hpp"

#include <cmath>

#include "core/game_state.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

namespace {

// Without if constexpr, the last link would instantiate cheat<8> and fail its static_assert.
template <int N> void next_link(world& w, double x, double y) {
    if constexpr (N < cheat_links) w.create<cheat<N + 1>>(x, y);
}

// Maps the runtime n to a template argument: for n = 3 only next_link<3> runs, creating cheat<4>.
template <int... N>
void make_next(world& w, int n, double x, double y, std::integer_sequence<int, N...>) {
    ((n == N + 1 ? next_link<N + 1>(w, x, y) : void()), ...);
}

bool on_spot(const entity& e, double px, double py) {
    return std::fabs(px - e.x) <= cheat_half && std::fabs(py - e.y) <= cheat_half;
}

} // namespace

void cheat_create(world& w, entity& e, int n) {
    // With every lock long passed, the spot is not offered.
    if (n == 1 && ge(gs(w).timesplayed, 1000)) {
        w.destroy(e);
        return;
    }
    e.set_alarm(cheat_arm_alarm, 2);
}

void cheat_press(world& w, entity& e, int n, double armed, double px, double py) {
    if (!on_spot(e, px, py)) return;
    if (!eq(armed, 1)) return; // too early: ignored, the chain stays
    if (n == cheat_links) {
        gs(w).timesplayed += 1000;
    } else {
        make_next(w, n, e.x, e.y, std::make_integer_sequence<int, cheat_links>{});
    }
    w.destroy(e);
}

} // namespace sky
