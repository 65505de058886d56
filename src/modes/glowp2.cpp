/*
 * Follows player two's body at end step; when follow_p2 finds none, it stays put.
 */
#include "modes/glowp2.hpp"

#include "core/game_state.hpp"
#include "modes/p2_follow.hpp"
#include "player/body_draw.hpp"

namespace sky {

void glowp2::end_step(world& w) {
    follow_p2(w, *this);
}

void glowp2::draw(world& w, canvas& c) {
    draw_glow(w, c, *this, gs(w).corp2);
}

} // namespace sky
