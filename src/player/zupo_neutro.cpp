/*
 * Shows a body at the tilt it was created with: iii copies eixo once, so later changes to eixo
 * don't turn it, while cont keeps advancing.
 */
#include "player/zupo_neutro.hpp"

#include "core/game_state.hpp"
#include "platform/runtime/world.hpp"
#include "player/body_draw.hpp"

namespace sky {

void zupo_neutro::create(world& w) {
    start_back_frames(*this, back_frame_alarm, cont);
    iii = gs(w).eixo;
}

void zupo_neutro::alarm(world&, int index) {
    next_back_frame(*this, back_frame_alarm, index, cont);
}

void zupo_neutro::draw(world& w, canvas& c) {
    draw_body(w, c, *this, gs(w).cor, body_look{0, iii, false, true, cont});
}

} // namespace sky
