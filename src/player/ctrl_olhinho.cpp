#include "player/ctrl_olhinho.hpp"

#include "core/game_state.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

void ctrl_olhinho::create(world& w) {
    game_state& g = gs(w);
    g.iolhinho = 0;
    g.olhinhodec = 0;
    set_alarm(blink_alarm, 4);
}

void ctrl_olhinho::alarm(world& w, int index) {
    if (index == blink_alarm) gs(w).olhinhodec = 1;
}

// A blink shows eye frames 1, 2, 3 on consecutive frames, then the eyes stay
// open for 3 to 7 frames.
void ctrl_olhinho::step(world& w) {
    game_state& g = gs(w);
    if (!truthy(g.olhinhodec)) return;
    g.iolhinho += 1;
    if (gt(g.iolhinho, 3)) {
        g.olhinhodec = 0;
        g.iolhinho = 0;
        set_alarm(blink_alarm, w.random().irandom(4) + 3);
    }
}

} // namespace sky
