#include "player/dummyp1.hpp"

#include "core/game_state.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "player/zupo.hpp"
#include "player/zupo_bateu.hpp"
#include "player/zupo_morreu.hpp"
#include "player/zupo_sm.hpp"

namespace sky {

namespace {
template <class T> void follow(world& w, entity& e) {
    if (T* body = w.first<T>()) {
        e.x = body->x;
        e.y = body->y;
    }
}
} // namespace

// Each later match overrides an earlier one; the frozen body is not followed.
void dummyp1::end_step(world& w) {
    if (truthy(gs(w).podemover)) follow<zupo>(w, *this);
    follow<zupo_bateu>(w, *this);
    follow<zupo_morreu>(w, *this);
    follow<zupo_sm>(w, *this);
}

} // namespace sky
