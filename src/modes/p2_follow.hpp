#pragma once
// Followers of the second player's body (dummyp2, glowp2): the flyer while
// the world moves, then the dead body.
#include "core/game_state.hpp"
#include "modes/zupo_morreup2.hpp"
#include "modes/zupop2.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

inline void follow_p2(world& w, entity& e) {
    auto put_on = [&](const entity* body) {
        if (!body) return;
        e.x = body->x;
        e.y = body->y;
    };
    if (truthy(gs(w).podemover)) put_on(w.first<zupop2>());
    put_on(w.first<zupo_morreup2>());
}

} // namespace sky
