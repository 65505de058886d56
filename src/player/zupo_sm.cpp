#include "player/zupo_sm.hpp"

#include "core/game_state.hpp"
#include "core/sfx.hpp"
#include "effects/rastro.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "player/body_draw.hpp"
#include "player/eco.hpp"
#include "player/zupo.hpp"

namespace sky {

namespace {
constexpr double home_x = 240; // the flyer's column
} // namespace

void zupo_sm::create(world& w) {
    sfx(w, "zuposm");
    gs(w).vida = 0; // the spare life is spent now
    hspeed = 10;
    start_back_frames(*this, back_frame_alarm, cont);
}

void zupo_sm::alarm(world&, int index) {
    next_back_frame(*this, back_frame_alarm, index, cont);
}

void zupo_sm::step(world& w) {
    game_state& g = gs(w);
    if (truthy(g.bonustrajectories)) w.create<rastro>(x, y);
    if (ge(x, home_x)) {
        x = home_x;
        hspeed = 0;
    }
    if (eq(hspeed, 0)) {
        sfx(w, "bump");
        // The new flyer's own create runs first; the values below replace its own.
        zupo& z = w.create<zupo>(x, y);
        z.anim = 50; // p1anim: the wings show frame 2
        z.sobe = 1;
        z.gravity = g.gravidade;
        z.gravity_direction = 270;
        g.eixo = -90;
        w.destroy(*this);
        w.create<eco>(x, y);
        g.podemover = 1;
    }
}

void zupo_sm::draw(world& w, canvas& c) {
    // Drawn facing its way in, to the right, whatever the tilt holds.
    draw_body(w, c, *this, gs(w).cor, body_look{2, 270, false, true, cont});
}

} // namespace sky
