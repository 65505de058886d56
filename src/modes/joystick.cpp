#include "modes/joystick.hpp"

#include <cmath>

#include "modes/acaboupvp.hpp"
#include "modes/resultadospvp.hpp"
#include "modes/zupo_morreup2.hpp"
#include "platform/runtime/canvas.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "player/zupo_morreu.hpp"
#include "screens/logo.hpp"
#include "screens/mira.hpp"

namespace sky::pad {

// Only the frame a point goes down counts, so a finger held on the pad flaps
// once; a point anywhere, in either half, reaches the pad if it is close.
void step(world& w, entity& pad, double ativa, double& flag) {
    if (truthy(ativa) && !w.exists<acaboupvp>()) {
        for (const touch_point& t : w.input().touch)
            if (t.pressed && le(std::hypot(t.x - pad.x, t.y - pad.y), pad_reach)) flag = 1;
    }
    if (w.exists<resultadospvp>() || w.exists<zupo_morreu>() || w.exists<zupo_morreup2>())
        w.destroy(pad);
}

// The pad keeps its place near the bottom of its view, however the view moves.
void draw(world& w, canvas& c, entity& pad) {
    if (!truthy(gs(w).bonusp2) || w.exists<logo>() || w.exists<mira>()) return;
    pad.y = c.current_view().source.top + pad_below_top;
    c.image(pad.kind().name, pad.image_index, pad.x, pad.y);
}

} // namespace sky::pad
