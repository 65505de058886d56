#include "screens/bonus_button.hpp"

#include "core/destroy_all.hpp"
#include "core/game_state.hpp"
#include "platform/runtime/canvas.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "screens/bt05a.hpp"
#include "screens/cadeadodead.hpp"

namespace sky {

namespace {

bool locked(const game_state& g, const bonus_cell& c) {
    return c.threshold > 0 && lt(g.timesplayed, c.threshold);
}

} // namespace

// A lock passed since launch breaks its padlock on this title, once.
void bonus_button_create(world& w, entity& e, int n) {
    game_state& g = gs(w);
    const bonus_cell& c = bonus_cells[static_cast<std::size_t>(n)];
    if (!c.lock || !eq(g.*c.lock, 1) || locked(g, c)) return;
    g.*c.lock = 0;
    w.create<cadeadodead>(e.x, e.y);
}

// The colour panel belongs to its switch and leaves with the menu.
void bonus_button_destroy(world& w, int n) {
    if (n == 5) destroy_all<bt05a>(w);
}

void bonus_reset_alarm(world& w) {
    gs(w).bonusreset = 0;
}

// The icon; the cover over a switch that is off; the padlock over a locked one.
void bonus_button_draw(world& w, canvas& c, const entity& e, int n) {
    const game_state& g = gs(w);
    const bonus_cell& cell = bonus_cells[static_cast<std::size_t>(n)];
    c.self(e);
    if (!truthy(g.*cell.field)) c.image("tampa", 0, e.x, e.y);
    if (locked(g, cell)) c.image("cadeado", 0, e.x, e.y);
}

} // namespace sky
