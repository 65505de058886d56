/*
 * Keeps the glow on its player's followed body and draws it with that player's palette.
 */
#include "player/glow.hpp"

#include "core/game_state.hpp"
#include "player/body_draw.hpp"
#include "player/follow.hpp"
#include "player/player.hpp"

namespace sky {

template <int P> void body_glow<P>::end_step(world& w) {
    follow_current_body<P>(w, *this);
}

template <int P> void body_glow<P>::draw(world& w, canvas& c) {
    // The palette is read at every draw, so a change shows at once.
    draw_glow(w, c, *this, player<P>::palette(gs(w)));
}

template struct body_glow<1>;
template struct body_glow<2>;

} // namespace sky
