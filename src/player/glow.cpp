#include "player/glow.hpp"

#include <array>
#include <cmath>
#include <string_view>

#include "core/game_state.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "player/body_draw.hpp"
#include "player/follow.hpp"
#include "player/zupo.hpp"
#include "player/zupo_bateu.hpp"
#include "player/zupo_morreu.hpp"
#include "player/zupo_sm.hpp"

namespace sky {

// The frozen flyer is not followed (so not on the title).
void glow::end_step(world& w) {
    follow_body<zupo, zupo_bateu, zupo_morreu, zupo_sm>(w, *this, when_still::skip_flyer);
}

void glow::draw(world& w, canvas& c) {
    draw_glow(w, c, *this, gs(w).cor);
}

} // namespace sky
