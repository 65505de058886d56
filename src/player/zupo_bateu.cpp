/*
 * Carries a hit body through its spin until it leaves the play area, where outside destroys it and
 * destroy decides what follows. The back layer's beat starts in create and goes on through alarm.
 */
#include "player/zupo_bateu.hpp"

#include "core/game_state.hpp"
#include "course/cano.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "player/body_draw.hpp"
#include "player/bomb.hpp"
#include "player/zupo_sm.hpp"

namespace sky {

void zupo_bateu::create(world&) {
    // The spin starts from upright, whatever the tilt at the crash.
    i = 0;
    gravity = 0.6;
    gravity_direction = 270;
    hspeed = -10;
    // Against gravity 0.6 the rise lasts 12 / 0.6 = 20 steps.
    vspeed = -12;
    start_back_frames(*this, back_frame_alarm, cont);
}

void zupo_bateu::alarm(world&, int index) {
    next_back_frame(*this, back_frame_alarm, index, cont);
}

void zupo_bateu::step(world&) {
    i += 20;
}

void zupo_bateu::outside(world& w) {
    w.destroy(*this);
}

void zupo_bateu::collide(world& w, entity& other) {
    if (other.is<cano>()) w.create<bomb>(other.x, other.y);
}

void zupo_bateu::destroy(world& w) {
    // A removal while vida is not 1 brings no zupo_sm.
    if (eq(gs(w).vida, 1)) w.create<zupo_sm>(-20, 400);
}

void zupo_bateu::draw(world& w, canvas& c) {
    draw_body(w, c, *this, gs(w).cor, body_look{1, i, true, true, cont});
}

} // namespace sky
