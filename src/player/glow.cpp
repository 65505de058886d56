#include "player/glow.hpp"

#include <array>
#include <cmath>
#include <string_view>

#include "core/game_state.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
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
    const game_state& g = gs(w);
    if (truthy(g.bonusccolors)) {
        c.image("glow", image_index, x, y, 1, 1, 0, make_rgb(g.cred, g.cgreen, g.cblue), 1);
        return;
    }
    static constexpr std::array<std::string_view, 5> images{"glow", "glow_red", "glow_green",
                                                            "glow_yellow", "glow_blue"};
    const double p = std::round(g.cor);
    c.image(images[p < 0 ? 0 : p > 4 ? 4 : static_cast<std::size_t>(p)], image_index, x, y);
}

} // namespace sky
