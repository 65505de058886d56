#include "modes/resultadospvp.hpp"

#include "core/destroy_all.hpp"
#include "core/game_state.hpp"
#include "modes/joystick.hpp"
#include "modes/zupo_morreup2.hpp"
#include "platform/runtime/canvas.hpp"
#include "platform/runtime/world.hpp"
#include "player/zupo_morreu.hpp"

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
    // Our plate in the winner's colour keeps the white text readable on the sky.
    auto show = [&](std::string_view text, int plate) {
        c.image(kind_name, plate, px, py);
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
