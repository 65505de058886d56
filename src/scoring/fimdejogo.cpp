#include "scoring/fimdejogo.hpp"

#include "core/destroy_all.hpp"
#include "core/game_state.hpp"
#include "core/number_text.hpp"
#include "core/record_file.hpp"
#include "core/sfx.hpp"
#include "modes/joystick.hpp"
#include "modes/resultadospvp.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

namespace {

constexpr double delay_frames = 90;
constexpr double timed_out = -99; // rframes after the five-minute clock ran out

// The marker steps along the panel's scale every 20 counted points, up to 100.
double marker_dx(double counted) {
    if (lt(counted, 20)) return -150;
    if (lt(counted, 40)) return -95;
    if (lt(counted, 60)) return -30;
    if (lt(counted, 80)) return 25;
    if (lt(counted, 100)) return 85;
    return 145;
}

enum class hold_branch { none, match, normal, out_of_time };

// Which of the three held-press branches applies now; at most one can.
hold_branch branch_now(const game_state& g, bool delay_over) {
    if (delay_over && truthy(g.bonusp2)) return hold_branch::match;
    if (!truthy(g.bonusp2) && ne(g.rframes, timed_out) && eq(g.pontosgameover, g.pontos))
        return hold_branch::normal;
    if (!truthy(g.bonusp2) && eq(g.rframes, timed_out) && delay_over)
        return hold_branch::out_of_time;
    return hold_branch::none;
}

// What each branch keeps in the record file, in the order it writes.
void save_for(world& w, hold_branch b) {
    switch (b) {
    case hold_branch::match:
        // A match: only the win counters and the switch are kept; the whole
        // game starts again from the file.
        w.banner_hide(0);
        save_record(w, record_key::ponewinn);
        save_record(w, record_key::ptwowinn);
        save_record(w, record_key::bonus2pativv);
        save_device_record(w);
        break;
    case hold_branch::normal:
        // A normal end, once the count has finished: the record and the XP go to the file.
        save_record(w, record_key::score);
        save_record(w, record_key::tp);
        save_record(w, record_key::ponewinn);
        save_record(w, record_key::ptwowinn);
        save_record(w, record_key::bonus2pativv);
        w.banner_hide(0);
        save_device_record(w);
        break;
    case hold_branch::out_of_time:
        // A time-out: the XP stays in memory until the next normal game over.
        w.banner_hide(0);
        save_device_record(w);
        break;
    case hold_branch::none:
        break;
    }
}

} // namespace

void fimdejogo::create(world& w) {
    game_state& g = gs(w);
    destroy_all<joystickp1>(w);
    destroy_all<joystickp2>(w);
    if (truthy(g.bonusp2)) w.create<resultadospvp>(0, 0);
    sfx(w, "fimdejogo");
    i = 0;
    g.timesplayed += 1;
    // In a match the banner waits out of sight above the screen.
    w.banner_show(0, 0, truthy(g.bonusp2) ? -999 : 0);
    delay = 1;
    set_alarm(delay_alarm, delay_frames);
    // Backspace in the landing frame quits before the panel exists, and the
    // loop stops at this frame's end, and a body still falling when the
    // program ends raises it then: keep this game as a later quit would.
    if (w.quitting()) program_end(w);
}

void fimdejogo::alarm(world&, int index) {
    if (index == delay_alarm) delay = 0;
}

// One point every third step, with the record following the count.
void fimdejogo::count_step(world& w) {
    game_state& g = gs(w);
    if (lt(g.pontosgameover, g.pontos)) g.pontosgameover += 1;
    // The record follows the count up: the five-minute one in that mode.
    if (!truthy(g.bonus5minchallenge) && gt(g.pontosgameover, g.recorde))
        g.recorde = g.pontosgameover;
    if (truthy(g.bonus5minchallenge) && gt(g.pontosgameover, g.recorde5min))
        g.recorde5min = g.pontosgameover;
}

void fimdejogo::step(world& w) {
    if (lt(i, 2)) {
        i += 1;
        return;
    }
    count_step(w);
    i = 0;
}

void fimdejogo::held(world& w, double, double) {
    const hold_branch b = branch_now(gs(w), eq(delay, 0));
    if (b == hold_branch::none) return;
    save_for(w, b);
    // The views go off with the restart, which lays them out anew at the end
    // of this frame: turned off now, this frame's draw, the last before the
    // title, would show one view filling the screen.
    if (b == hold_branch::match)
        w.restart_game();
    else
        w.restart_screen();
}

// Leaving with the panel up keeps what the hold would have kept once the
// count had run to its end: a new best is never lost to a closed window.
void fimdejogo::program_end(world& w) {
    // Made while the program ends (a crash in the quitting frame), it runs
    // from its create and again as a live entity: the game is kept once. A
    // save that plays on counts nothing into the panel's own fields.
    if (w.quitting()) {
        if (kept_) return;
        kept_ = true;
    }
    // The match result counts its win a frame after the panel; leaving
    // before that would keep the counters without it.
    if (auto* r = w.first<resultadospvp>()) r->settle(w);
    keep_counted_game(w);
}

void fimdejogo::keep_unlanded_game(world& w) {
    game_state& g = gs(w);
    g.timesplayed += 1; // as the panel counts it when it comes
    if (truthy(g.bonusp2)) resultadospvp::count_win(w);
    keep_counted_game(w);
}

void fimdejogo::keep_counted_game(world& w) {
    game_state& g = gs(w);
    // Scores are whole, so the count ends on the score itself; its last step
    // lifts the record to it.
    if (lt(g.pontosgameover, g.pontos)) g.pontosgameover = g.pontos - 1;
    count_step(w);
    save_for(w, branch_now(g, true));
}

void fimdejogo::draw(world& w, canvas& c) {
    if (w.exists<resultadospvp>()) return;
    const game_state& g = gs(w);
    const bool five_min = truthy(g.bonus5minchallenge);
    c.image("fimdejogo", image_index, x, y);
    c.image("gameoverc", 0, x + marker_dx(g.pontosgameover), y + 150);
    c.set_font(font_id::recorde);
    c.set_halign(halign::center);
    c.set_valign(valign::middle);
    // The score and the record take whatever colour the last draw left.
    c.text(x, y - 70, number_text(g.pontosgameover));
    c.text(x, y - 20, number_text(five_min ? g.recorde5min : g.recorde));
    if (five_min) c.set_colour(white);
    c.text(x, y + 40, number_text(g.timesplayed));
    if (five_min && eq(g.rframes, timed_out)) c.image("best5min", image_index, x, y - 15);
}

} // namespace sky
