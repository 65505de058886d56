#include "player/eco.hpp"

#include "course/scroll.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "player/follow.hpp"
#include "player/zupo.hpp"
#include "player/zupo_bateu.hpp"
#include "player/zupo_morreu.hpp"
#include "player/zupo_sm.hpp"

namespace sky {

// Put on the body at the start of the frame; the world's motion then carries
// it left with the walls.
void eco::begin_step(world& w) {
    follow_body<zupo, zupo_bateu, zupo_morreu, zupo_sm>(w, *this, when_still::skip_flyer);
}

void eco::step(world& w) {
    scroll(w, *this, speed::wall);
    i -= 0.1;
    j += 0.4;
    if (lt(i, 0)) w.destroy(*this);
}

void eco::draw(world&, canvas& c) {
    c.image("eco", image_index, x, y, {.xscale = j, .yscale = j, .alpha = i});
}

} // namespace sky
