#include "modes/zupo_morreup2.hpp"

#include "core/game_state.hpp"
#include "course/piso.hpp"
#include "effects/rachadurap2.hpp"
#include "effects/sparkp2.hpp"
#include "player/body_draw.hpp"
#include "player/dead_body.hpp"
#include "player/flight.hpp"
#include "player/zupo_morreu.hpp"

namespace sky {

void zupo_morreup2::create(world& w) {
    dead_body::create(w, *this, back_frame_alarm, cont);
}

void zupo_morreup2::program_end(world& w) {
    // A match both players lost is kept once, by player one's body.
    if (!w.exists<zupo_morreu>()) dead_body::end_before_landing(w);
}

void zupo_morreup2::alarm(world&, int index) {
    next_back_frame(*this, back_frame_alarm, index, cont);
}

void zupo_morreup2::step(world& w) {
    dead_body::turn_over(gs(w).eixop2);
}

void zupo_morreup2::collide(world& w, entity& other) {
    if (other.is<piso>()) land(w);
}

// Below the screen it has missed every floor tile: it lands all the same,
// so the panel always comes.
void zupo_morreup2::outside(world& w) {
    if (flight::below_screen(*this)) land(w);
}

// Landing after player one's body, which raised the panel, it still leaves
// its own spark and crack (once: the crack stays).
void zupo_morreup2::land(world& w) {
    game_state& g = gs(w);
    dead_body::touch_down<sparkp2, rachadurap2>(w, *this, g.eixop2);
    if (!w.exists<rachadurap2>()) {
        dead_body::leave_marks<sparkp2, rachadurap2>(w, *this);
        g.eixop2 = 180;
    }
    if (w.count<fimdejogo>() == 1) g.eixop2 = 180;
    dead_body::stop(*this);
}

void zupo_morreup2::draw(world& w, canvas& c) {
    dead_body::draw(w, c, *this, gs(w).corp2, gs(w).eixop2, cont);
}

} // namespace sky
