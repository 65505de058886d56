#include "player/zupo_neutro.hpp"

#include "core/game_state.hpp"
#include "platform/runtime/world.hpp"
#include "player/body_draw.hpp"

namespace sky {

void zupo_neutro::create(world& w) {
    cont = 0;
    set_alarm(0, 2);
    iii = gs(w).eixo;
}

void zupo_neutro::alarm(world&, int index) {
    if (index != 0) return;
    cont += 1;
    set_alarm(0, 2);
}

void zupo_neutro::draw(world& w, canvas& c) {
    if (c.view_index() != 0) return;
    draw_p1_body(w, c, *this, body_look{0, iii, false, true, cont});
}

} // namespace sky
