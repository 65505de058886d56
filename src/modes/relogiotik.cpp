#include "modes/relogiotik.hpp"

#include <string>

#include "core/game_state.hpp"
#include "core/own_opacity.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "scoring/fimdejogo.hpp"
#include "screens/bt05a.hpp"
#include "screens/clock_text.hpp"

namespace sky {

namespace {
constexpr double five_minutes = 9000; // frames at 30 a second
constexpr double run_out = -1;        // the moment of the time-out
constexpr double timed_out = -99;     // locked until the challenge is armed again

// A black ring of copies under the yellow digits: the clock stands over the
// sand, the hills and passing walls, and yellow alone reads on none of them.
// Whole units, a little further out on the diagonals, for an even ring.
constexpr double outline_at[][2] = {
    {-4, 0}, {4, 0}, {0, -4}, {0, 4}, {-3, -3}, {3, -3}, {-3, 3}, {3, 3},
};
} // namespace

void relogiotik::create(world& w) {
    if (start_ == start::fresh) gs(w).rframes = five_minutes;
}

void relogiotik::draw(world& w, canvas& c) {
    game_state& g = gs(w);
    // The colour panel holds the clock still: no count, no time-out, no text.
    if (w.exists<bt05a>()) return;
    // Yellow stays for the texts after it that set no colour of their own.
    c.set_font(font_id::score);
    c.set_halign(halign::center);
    c.set_valign(valign::middle);
    c.set_colour(yellow);
    // The text always shows the time before this frame's count.
    if (ge(g.rframes, 0)) {
        clock_fields(g.rframes, minutos, segundos);
        if (truthy(g.podemover)) g.rframes -= 1;
    }
    if (eq(g.rframes, run_out)) {
        // The panel is made while drawing, so the flyer moves once more and
        // freezes at the next end step.
        g.podemover = 0;
        w.create<fimdejogo>(240, 400);
        g.rframes = timed_out;
    }
    if (!eq(g.inicio, 0)) return;
    // Opaque, not in the fade of the badge drawn before it.
    const own_opacity opaque(c, 1);
    const std::string text = clock_text(minutos, segundos);
    c.set_colour(black);
    for (const auto& [dx, dy] : outline_at)
        c.text(240 + dx, 755 + dy, text);
    c.set_colour(yellow);
    c.text(240, 755, text);
}

} // namespace sky
