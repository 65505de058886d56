#pragma once
// Followers of the first player's current body (dummyp1, eco, escudo, glow).
#include <type_traits>

#include "core/game_state.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "player/zupo.hpp"

namespace sky {

// Whether the flyer (`zupo`) is followed while the world stands still.
enum class when_still { skip_flyer, follow_flyer };

// Puts `e` on the first live body of each kind in `Bodies`, in that order:
// a later match overrides an earlier one.
template <class... Bodies> void follow_body(world& w, entity& e, when_still still) {
    const bool flyer = still == when_still::follow_flyer || truthy(gs(w).podemover);
    auto put_on = [&]<class Body>() {
        if (std::is_same_v<Body, zupo> && !flyer) return;
        if (Body* body = w.first<Body>()) {
            e.x = body->x;
            e.y = body->y;
        }
    };
    (put_on.template operator()<Bodies>(), ...);
}

} // namespace sky
