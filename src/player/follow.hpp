#pragma once
// Followers of a player's current body (dummyp1, eco, escudo, glow and
// player two's dummyp2, glowp2).
#include <type_traits>

#include "core/game_state.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "player/zupo.hpp"
#include "player/zupo_bateu.hpp"
#include "player/zupo_morreu.hpp"
#include "player/zupo_sm.hpp"

namespace sky {

// Whether the flyer (`zupo`, `zupop2`) is followed while the world stands still.
enum class when_still { skip_flyer, follow_flyer };

// Puts `e` on the first live body of each kind in `Bodies`, in that order:
// a later match overrides an earlier one.
template <class... Bodies> void follow_body(world& w, entity& e, when_still still) {
    const bool flyer_too = still == when_still::follow_flyer || truthy(gs(w).podemover);
    auto put_on = [&]<class Body>() {
        constexpr bool is_flyer = std::is_same_v<Body, flyer<1>> || std::is_same_v<Body, flyer<2>>;
        if (is_flyer && !flyer_too) return;
        if (Body* body = w.first<Body>()) {
            e.x = body->x;
            e.y = body->y;
        }
    };
    (put_on.template operator()<Bodies>(), ...);
}

// Player P's every body but the frozen one, which is not followed (nor the
// flyer while the world stands still, so nothing on the title). Player two
// has only a flyer and a dead body.
template <int P> void follow_current_body(world& w, entity& e) {
    if constexpr (P == 1)
        follow_body<flyer<1>, zupo_bateu, fallen<1>, zupo_sm>(w, e, when_still::skip_flyer);
    else
        follow_body<flyer<2>, fallen<2>>(w, e, when_still::skip_flyer);
}

} // namespace sky
