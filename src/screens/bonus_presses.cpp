// What a press on each bonus switch does. Every press first names its
// switch in the title's description line; a locked switch does nothing else.
// A switch turned on turns off the ones it cannot be combined with, as the
// exclusion table beside the grid says.
#include "core/clear_ghost.hpp"
#include "core/destroy_all.hpp"
#include "core/game_state.hpp"
#include "core/record_file.hpp"
#include "core/sfx.hpp"
#include "modes/relogiotik.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "screens/bonus_button.hpp"
#include "screens/bt05a.hpp"
#include "screens/nooo.hpp"

namespace sky {

namespace {

void click(world& w) {
    sfx(w, "bump");
}

void flash_on(world& w, int n) {
    const bonus_cell& c = bonus_cells[static_cast<std::size_t>(n)];
    w.create<nooo>(c.x, c.y);
}

void write_two_player(world& w) {
    save_record(w, record_key::ponewinn);
    save_record(w, record_key::ptwowinn);
    save_record(w, record_key::bonus2pativv);
}

void turn_off(world& w, int n, bonus_drop how) {
    game_state& g = gs(w);
    switch (how) {
    case bonus_drop::plain:
        g.*bonus_cells[static_cast<std::size_t>(n)].field = 0;
        break;
    case bonus_drop::two_player:
        g.bonusp2 = 0;
        break;
    case bonus_drop::two_player_fully:
        g.bonusp2 = g.player1vitorias = g.player2vitorias = g.pulap1 = g.pulap2 = 0;
        write_two_player(w);
        break;
    case bonus_drop::ghost_cleared:
        clear_ghost(g);
        g.bonusghost = 0;
        break;
    case bonus_drop::challenge:
        g.bonus5minchallenge = 0;
        g.recorde5min = 1;
        destroy_all<relogiotik>(w);
        break;
    case bonus_drop::colours:
        g.bonusccolors = 0;
        g.cred = g.cgreen = g.cblue = 255;
        destroy_all<bt05a>(w);
        break;
    }
}

// What a switch brings with it when it comes on: the five-minute clock
// (whose creation sets the time), a fresh ghost run, the colour panel.
void bring_before_exclusions(world& w, int n) {
    if (n == 2) w.create<relogiotik>(0, 0);
    if (n == 7) clear_ghost(gs(w));
}
void bring_after_exclusions(world& w, int n) {
    if (n == 5) w.create<bt05a>(359, 230);
}

// A press that turns switch n on, or else off; only one of the two.
void switch_press(world& w, int n) {
    game_state& g = gs(w);
    const bonus_cell& c = bonus_cells[static_cast<std::size_t>(n)];
    click(w);
    if (truthy(g.*c.field)) {
        turn_off(w, n, c.off);
        return;
    }
    g.*c.field = 1;
    bring_before_exclusions(w, n);
    drop_excluded(w, n);
    bring_after_exclusions(w, n);
}

void sound(world& w, game_state& g) {
    if (truthy(g.soundonoff)) {
        g.soundonoff = 0; // silently: the sound is going off
        return;
    }
    w.play_sound("bump"); // the sound is coming on, so always
    g.soundonoff = 1;
}

// A lit button only goes out; otherwise the record goes back to 1 in the
// file, and what the file then says is the record. The device record stays.
void record_reset(world& w, entity& button, game_state& g) {
    if (eq(g.recorde, 1)) {
        flash_on(w, 4);
        return;
    }
    if (eq(g.bonus5minchallenge, 1)) flash_on(w, 4);
    if (eq(g.bonus5minchallenge, 0) && eq(g.bonusreset, 0)) {
        click(w);
        g.bonusreset = 1;
        save_record(w, record_key::score, 1);
        load_record(w, record_key::score);
        button.set_alarm(reset_light_alarm, 45);
    } else if (eq(g.bonusreset, 1)) {
        click(w);
        g.bonusreset = 0;
    }
}

} // namespace

void drop_excluded(world& w, int n) {
    game_state& g = gs(w);
    for (const bonus_exclusion& e : bonus_exclusions) {
        if (e.on != n || !truthy(g.*bonus_cells[static_cast<std::size_t>(e.off)].field)) continue;
        turn_off(w, e.off, e.how);
        if (e.click) click(w);
        if (e.flash) flash_on(w, e.off);
    }
}

void bonus_press(world& w, entity& button, int n) {
    game_state& g = gs(w);
    g.descricao = n;
    const bonus_cell& c = bonus_cells[static_cast<std::size_t>(n)];
    if (c.threshold > 0 && lt(g.timesplayed, c.threshold)) return;
    if (n == 3)
        sound(w, g);
    else if (n == 4)
        record_reset(w, button, g);
    else
        switch_press(w, n);
}

} // namespace sky
