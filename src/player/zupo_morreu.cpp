#include "player/zupo_morreu.hpp"

#include "core/game_state.hpp"
#include "course/piso.hpp"
#include "effects/rachadurap1.hpp"
#include "effects/spark.hpp"
#include "player/body_draw.hpp"
#include "player/dead_body.hpp"
#include "player/flight.hpp"

namespace sky {

void zupo_morreu::create(world& w) {
    dead_body::create(w, *this, back_frame_alarm, cont);
}

void zupo_morreu::program_end(world& w) {
    dead_body::end_before_landing(w);
}

void zupo_morreu::alarm(world&, int index) {
    next_back_frame(*this, back_frame_alarm, index, cont);
}

void zupo_morreu::step(world& w) {
    dead_body::turn_over(gs(w).eixo);
}

void zupo_morreu::collide(world& w, entity& other) {
    if (other.is<piso>()) land(w);
}

// A dead body below the screen has missed every floor tile (none was there,
// or it fell too fast): it lands all the same, so the panel always comes.
void zupo_morreu::outside(world& w) {
    if (flight::below_screen(*this)) land(w);
}

void zupo_morreu::land(world& w) {
    dead_body::touch_down<spark, rachadurap1>(w, *this, gs(w).eixo);
    dead_body::stop(*this);
}

void zupo_morreu::draw(world& w, canvas& c) {
    dead_body::draw(w, c, *this, gs(w).cor, gs(w).eixo, cont);
}

} // namespace sky
