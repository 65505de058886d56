#include "modes/controleviews.hpp"

#include <string>

#include "core/game_state.hpp"
#include "modes/joystick.hpp"
#include "platform/runtime/canvas.hpp"
#include "platform/runtime/world.hpp"
#include "screens/xp_text.hpp"

namespace sky {

void controleviews::create(world& w) {
    game_state& g = gs(w);
    w.create<joystickp1>(110, 750);
    w.create<joystickp2>(365, 750);
    // Both players flap in their first step.
    g.pulap1 = 1;
    g.pulap2 = 1;
    view_set& vs = w.views();
    vs.enabled = true;
    for (view& v : vs.views) {
        v.visible = true;
        v.angle = 90;
    }
}

// In a match each player's controller asks a flap, as Z and X do: the tap
// it also makes flaps no one here.
void controleviews::button_press(world& w, int player) {
    game_state& g = gs(w);
    (player == 0 ? g.pulap1 : g.pulap2) = 1;
}

// A tuning aid: each held key moves one edge of view 1's rectangles by 10.
void controleviews::key_held(world& w, key k) {
    view& v = w.views().views[1];
    constexpr double step = 10;
    switch (k) {
    case key::a:
        v.source.left -= step;
        break;
    case key::q:
        v.source.left += step;
        break;
    case key::s:
        v.source.top -= step;
        break;
    case key::w:
        v.source.top += step;
        break;
    case key::f:
        v.source.width -= step;
        break;
    case key::r:
        v.source.width += step;
        break;
    case key::d:
        v.source.height -= step;
        break;
    case key::e:
        v.source.height += step;
        break;
    case key::g:
        v.port.left -= step;
        break;
    case key::t:
        v.port.left += step;
        break;
    case key::h:
        v.port.top -= step;
        break;
    case key::y:
        v.port.top += step;
        break;
    case key::k:
        v.port.width -= step;
        break;
    case key::i:
        v.port.width += step;
        break;
    case key::j:
        v.port.height -= step;
        break;
    case key::u:
        v.port.height += step;
        break;
    default:
        break;
    }
}

namespace {

// The counter's pill holds two digits; each further one widens it.
double pill_stretch(const std::string& counter) {
    constexpr std::size_t two_digits = 6; // "P1: 07"
    return counter.size() <= two_digits ? 1 : 1 + 0.12 * double(counter.size() - two_digits);
}

// The seam between the views: the game's outline colour.
constexpr rgb seam{43, 45, 66};

} // namespace

// The counters sit at the top of each player's view, each on a pill; the
// dividers run just outside the play area, on the seam side of each view.
void controleviews::draw(world& w, canvas& c) {
    const game_state& g = gs(w);
    const rect& src = c.current_view().source;
    const bool first = c.view_index() == 0;
    const std::string counter =
        first ? wins_text("P1: ", g.player1vitorias) : wins_text("P2: ", g.player2vitorias);
    const double cx = src.left + 240, top = src.top + 50;
    c.set_font(font_id::score);
    c.set_halign(halign::center);
    c.set_valign(valign::top);
    c.set_colour(white);
    c.image("pvp_counter", 0, cx, top, {.xscale = pill_stretch(counter)});
    c.text(cx, top, counter);
    // Each view shows a strip beyond the play area at the seam: covered, so
    // that a wall coming in (view 0) or going out (view 1) never shows there
    // as a sliver of bricks along the seam.
    // Its outer edge is a dark line.
    const double strip = first ? 480 : -12, line = first ? 489 : -12;
    c.set_colour(seam);
    c.set_alpha(1);
    c.rect(strip, 0, strip + 11, 800);
    c.set_colour(black);
    c.set_alpha(1);
    c.rect(line, 0, line + 2, 800);
    c.set_colour(white);
}

} // namespace sky
