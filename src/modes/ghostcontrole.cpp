#include "modes/ghostcontrole.hpp"

#include "core/game_state.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "scoring/fimdejogo.hpp"

namespace sky {

namespace {

void copy_first(const grow_array& from, grow_array& to, double n) {
    for (double k = 0; lt(k, n); ++k)
        to.set(k, from.get(k));
}

// The longest game wins, counted in frames up to the panel (the fall
// included), not in points; a game of equal length keeps the old run.
void end_of_game(game_state& g) {
    g.padrao1recorde = g.pontos;
    if (gt(g.padrao1f, g.padrao2f)) {
        copy_first(g.padrao1t, g.padrao2t, g.padrao1tind);
        copy_first(g.padrao1p, g.padrao2p, g.padrao1pind);
        g.padrao2tmax = g.padrao1tind;
        g.padrao2pindmax = g.padrao1pind;
        g.padrao2recorde = g.padrao1recorde;
        g.padrao2f = g.padrao1f;
    }
    g.padrao1pind = 0;
    g.padrao2pind = 0;
    g.padrao1tind = 0;
    g.padrao2tind = 0;
}

} // namespace

void ghostcontrole::create(world& w) {
    game_state& g = gs(w);
    g.padrao1f = 0;
    for (double k = 0; lt(k, g.padrao2tmax); ++k)
        g.padrao1t.set(k, 0);
}

// Frame 0 is the start tap's: taps are handled before this step, so a tap in
// frame n records n, and the ghost (which steps after this) flaps in frame n.
void ghostcontrole::step(world& w) {
    game_state& g = gs(w);
    if (!w.exists<fimdejogo>())
        g.padrao1f += 1;
    else
        end_of_game(g);
}

} // namespace sky
