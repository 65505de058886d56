#include "scoring/record.hpp"

#include "core/game_state.hpp"
#include "core/number_text.hpp"
#include "platform/runtime/canvas.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

namespace {
// The record of the current mode, centred on the badge; the five-minute
// record in yellow with the clock icon.
void record_text(world& w, canvas& c, record& r, double alpha) {
    const game_state& g = gs(w);
    const bool challenge = truthy(g.bonus5minchallenge);
    c.set_font(font_id::recorde);
    c.set_halign(halign::center);
    c.set_valign(valign::middle);
    c.set_alpha(alpha);
    c.set_colour(challenge ? yellow : white);
    const double shown = challenge ? g.recorde5min : g.recorde;
    c.text(r.x, r.y, r.digits_.get({shown}, [&] { return number_text(shown); }));
    if (challenge) c.image("relogio", 0, r.x - 30, r.y - 30);
}
} // namespace

void record::draw(world& w, canvas& c) {
    const game_state& g = gs(w);
    if (!eq(g.inicio, 0) || truthy(g.bonusp2)) return;
    if (truthy(inicio)) {
        // Fading in over ten draws, always showing frame 1. The draw that
        // ends the fade shows the ring too: ten additions of 0.1 fall just
        // short of 1, so it is drawn at that, as its text is.
        if (ge(i, 1))
            inicio = 0;
        else
            i += 0.1;
        c.image(kind_name, 1, x, y, {.alpha = i});
        record_text(w, c, *this, i);
        return;
    }
    // Frame 0 tells that a spare life is held.
    c.image(kind_name, truthy(g.vida) ? 0 : 1, x, y);
    record_text(w, c, *this, 1);
}

} // namespace sky
