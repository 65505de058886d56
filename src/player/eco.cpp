#include "player/eco.hpp"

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

// Put on the body at the start of the frame; the world's motion then carries
// it left with the walls.
void eco::begin_step(world& w) {
    if (truthy(gs(w).podemover)) follow<zupo>(w, *this);
    follow<zupo_bateu>(w, *this);
    follow<zupo_morreu>(w, *this);
    follow<zupo_sm>(w, *this);
}

void eco::step(world& w) {
    hspeed = truthy(gs(w).podemover) ? -6 : 0;
    i -= 0.1;
    j += 0.4;
    if (lt(i, 0)) w.destroy(*this);
}

void eco::draw(world&, canvas& c) {
    c.image("eco", image_index, x, y, j, j, 0, white, i);
}

} // namespace sky
