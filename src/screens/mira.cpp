#include "screens/mira.hpp"

#include "core/game_state.hpp"
#include "platform/runtime/canvas.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "screens/xp_text.hpp"

namespace sky {

void mira::step(world&) {
    i += 1;
    i2 -= 4;
}

// Two reticles turning opposite ways round the waiting character, then the
// XP line and the hint to tap. The XP line and the win counters stand on
// switches and on the backdrop's wordmark, so each gets a plate of its own.
void mira::draw(world& w, canvas& c) {
    const game_state& g = gs(w);
    c.image(kind_name, image_index, x, y, {.angle = i});
    c.image(kind_name, image_index, x, y, {.xscale = 2, .yscale = 2, .angle = i2});
    c.set_colour(black);
    c.set_font(font_id::mira);
    c.set_halign(halign::center);
    c.image("xp_plate", 0, 240, 485);
    c.text(240, 485, xp_.get({g.timesplayed}, [&] { return xp_text(g.timesplayed); }));
    c.image("taphere", image_index, 240, 600);
    if (truthy(g.bonusp2)) {
        c.set_colour(white);
        c.set_font(font_id::pvp);
        c.image("pvp_plate", 0, 120, 60);
        c.text(120, 60, p1_wins_.get({g.player1vitorias}, [&] {
            return wins_text("P1: ", g.player1vitorias);
        }));
        c.image("pvp_plate", 0, 360, 60);
        c.text(360, 60, p2_wins_.get({g.player2vitorias}, [&] {
            return wins_text("P2: ", g.player2vitorias);
        }));
    }
}

} // namespace sky
