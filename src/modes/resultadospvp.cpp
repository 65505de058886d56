#include "modes/resultadospvp.hpp"

#include "core/destroy_all.hpp"
#include "core/game_state.hpp"
#include "modes/joystick.hpp"
#include "modes/zupo_morreup2.hpp"
#include "modes/zupop2.hpp"
#include "platform/runtime/canvas.hpp"
#include "platform/runtime/world.hpp"
#include "player/zupo.hpp"
#include "player/zupo_morreu.hpp"
#include "player/zupo_neutro.hpp"

namespace sky {

void resultadospvp::create(world& w) {
    destroy_all<joystickp1>(w);
    destroy_all<joystickp2>(w);
    set_alarm(result_alarm, 1);
}

// A crash gives the other player the win; two crashes give nobody one.
void resultadospvp::alarm(world& w, int index) {
    if (index != result_alarm) return;
    settle(w);
    counted_ = true;
}

void resultadospvp::settle(world& w) {
    if (counted_) return;
    // For good once the program ends; a save that plays on is undone.
    counted_ = w.quitting();
    count_win(w);
}

void resultadospvp::count_win(world& w) {
    game_state& g = gs(w);
    const bool p1_dead = w.exists<zupo_morreu>(), p2_dead = w.exists<zupo_morreup2>();
    if (p1_dead) g.player2vitorias += 1;
    if (p2_dead) g.player1vitorias += 1;
    if (p1_dead && p2_dead) {
        g.player2vitorias -= 1;
        g.player1vitorias -= 1;
    }
}

namespace {

// Whether a flyer held at (x, y), turned any way, reaches under the plate
// drawn at (px, py).
bool under_plate(const world& w, const entity* flyer, double px, double py) {
    const sprite_info* plate = w.find_sprite(resultadospvp::kind_name);
    if (!flyer || !plate) return false;
    constexpr double reach = 46; // half the body's 64-unit frame, turned 45 degrees
    return flyer->x + reach > px - plate->origin_x &&
           flyer->x - reach < px - plate->origin_x + plate->width &&
           flyer->y + reach > py - plate->origin_y &&
           flyer->y - reach < py - plate->origin_y + plate->height;
}

// The winner of a view: player one's frozen body (its flyer for the frame
// before it freezes), or player two's held flyer.
const entity* winner_in(world& w, bool first) {
    if (!first) return w.first<zupop2>();
    if (const entity* e = w.first<zupo_neutro>()) return e;
    return w.first<zupo>();
}

} // namespace

// Drawn in the font and alignment the split-screen controller left.
void resultadospvp::draw(world& w, canvas& c) {
    const bool p1_dead = w.exists<zupo_morreu>(), p2_dead = w.exists<zupo_morreup2>();
    const bool first = c.view_index() == 0;
    c.set_colour(black);
    c.set_alpha(0.4);
    if ((!first && !p1_dead) || (first && !p2_dead)) c.rect(-100, 0, 580, 800);
    c.set_colour(white);
    c.set_alpha(1);
    const rect& src = c.current_view().source;
    const double px = src.left + 240, py = src.top + 150;
    // Our plate in the winner's colour keeps the white text readable on the
    // sky; over the held winner it turns see-through, so the winner shows.
    auto show = [&](std::string_view text, int plate) {
        const bool veil = plate != 2 && under_plate(w, winner_in(w, first), px, py);
        c.image(kind_name, plate, px, py, {.alpha = veil ? see_through : 1});
        c.text(px, py, text);
    };
    if (p1_dead && p2_dead)
        show("DRAW!", 2);
    else if (first && !p1_dead)
        show("P1 WIN", 0);
    else if (!first && !p2_dead)
        show("P2 WIN", 1);
}

} // namespace sky
