#include "screens/bt05a.hpp"

#include "core/game_state.hpp"
#include "platform/runtime/canvas.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

namespace {
constexpr double close_after = 60; // frames after the last touch
constexpr double title_above = 90;
} // namespace

void bt05a::create(world&) {
    ccursorx = x;
    ccursory = y;
}

// The colour is read from the picture the player sees: the last frame drawn.
void bt05a::held(world& w, double px, double py) {
    const auto b = bbox();
    if (!b || px < b->left || px >= b->right || py < b->top || py >= b->bottom) return;
    set_alarm(close_alarm, close_after);
    const rgb seen = w.pixel(px, py);
    game_state& g = gs(w);
    g.cred = seen.r;
    g.cgreen = seen.g;
    g.cblue = seen.b;
    ccursorx = px;
    ccursory = py;
}

void bt05a::alarm(world& w, int index) {
    if (index == close_alarm) w.destroy(*this);
}

void bt05a::draw(world&, canvas& c) {
    c.self(*this);
    c.set_colour(white);
    c.set_font(font_id::xp);
    c.set_halign(halign::center);
    c.set_valign(valign::top);
    c.text(x, y - title_above, "CLICK IN THE COLOR");
    c.image("bt05a_cursor", 0, ccursorx, ccursory);
}

} // namespace sky
