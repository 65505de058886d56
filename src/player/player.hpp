#pragma once
// Player one and player two play by the same rules: each pair of kinds
// (zupo and zupop2, glow and glowp2, ...) is one template on the player
// number P, and this is where P picks that player's own game-state fields.
// Its own kinds draw in view P - 1 only.
#include "core/game_state.hpp"

namespace sky {

template <int P> struct player {
    static_assert(P == 1 || P == 2, "one or two players");
    static constexpr int other = 3 - P;

    static double& tilt(game_state& g) { return P == 1 ? g.eixo : g.eixop2; }
    static double palette(const game_state& g) { return P == 1 ? g.cor : g.corp2; }
    static double& flap_flag(game_state& g) { return P == 1 ? g.pulap1 : g.pulap2; }
};

} // namespace sky
