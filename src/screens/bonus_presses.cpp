// What a press on each bonus switch does. Every press first names its
// switch in the title's description line; a locked switch does nothing else.
// A switch turned on turns off the ones it cannot be combined with, each
// with a refusal flash on its button, in a fixed order.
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

// Two players off with the counters kept: nothing reaches the file.
void leave_two_player(game_state& g) {
    g.bonusp2 = 0;
}

void write_two_player(world& w) {
    save_record(w, record_key::ponewinn);
    save_record(w, record_key::ptwowinn);
    save_record(w, record_key::bonus2pativv);
}

// Two players off with the counters back to 0, in memory and in the file.
void leave_two_player_fully(world& w) {
    game_state& g = gs(w);
    g.bonusp2 = g.player1vitorias = g.player2vitorias = g.pulap1 = g.pulap2 = 0;
    write_two_player(w);
}

// Turns `field` off with a flash on button n; true when it was on.
bool refuse(world& w, double game_state::*field, int n) {
    game_state& g = gs(w);
    if (!truthy(g.*field)) return false;
    g.*field = 0;
    flash_on(w, n);
    return true;
}

void end_challenge(world& w) {
    gs(w).recorde5min = 1;
    destroy_all<relogiotik>(w);
}

void colours_off(world& w) {
    game_state& g = gs(w);
    g.bonusccolors = 0;
    g.cred = g.cgreen = g.cblue = 255;
    destroy_all<bt05a>(w);
}

// The exclusions of the switches that drop the two-player mode and the ghost.
void off_two_player_fully(world& w) {
    if (!truthy(gs(w).bonusp2)) return;
    leave_two_player_fully(w);
    flash_on(w, 11);
}
void off_two_player(world& w) {
    if (!truthy(gs(w).bonusp2)) return;
    leave_two_player(gs(w));
    flash_on(w, 11);
}
void off_ghost(world& w) {
    refuse(w, &game_state::bonusghost, 7);
}

void spare_life(world& w, game_state& g) {
    click(w);
    if (truthy(g.bonusextralife)) {
        g.bonusextralife = 0;
        return;
    }
    g.bonusextralife = 1;
    off_two_player_fully(w);
    off_ghost(w);
}

void challenge(world& w, game_state& g) {
    click(w);
    if (truthy(g.bonus5minchallenge)) {
        g.bonus5minchallenge = 0;
        end_challenge(w);
        return;
    }
    g.bonus5minchallenge = 1;
    w.create<relogiotik>(0, 0);
    off_two_player(w);
    off_ghost(w);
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

void colours(world& w, game_state& g) {
    click(w);
    if (truthy(g.bonusccolors)) {
        colours_off(w);
        return;
    }
    if (truthy(g.bonusp2)) {
        leave_two_player_fully(w);
        click(w);
        flash_on(w, 11);
    }
    g.bonusccolors = 1;
    w.create<bt05a>(359, 230);
}

void toggle(world& w, double game_state::*field) {
    click(w);
    game_state& g = gs(w);
    g.*field = truthy(g.*field) ? 0 : 1;
}

void ghost(world& w, game_state& g) {
    click(w);
    clear_ghost(g);
    if (truthy(g.bonusghost)) {
        g.bonusghost = 0;
        return;
    }
    g.bonusghost = 1;
    off_two_player_fully(w);
    refuse(w, &game_state::bonus2xpoints, 10);
    refuse(w, &game_state::bonusmagicshield, 8);
    refuse(w, &game_state::bonusextralife, 1);
    if (refuse(w, &game_state::bonus5minchallenge, 2)) end_challenge(w);
    refuse(w, &game_state::bonuscanomaior, 9);
}

// Shield and double points: both keep the two-player counters.
void solo_bonus(world& w, game_state& g, double game_state::*field) {
    click(w);
    if (truthy(g.*field)) {
        g.*field = 0;
        return;
    }
    g.*field = 1;
    off_two_player(w);
    off_ghost(w);
}

void wide_gaps(world& w, game_state& g) {
    click(w);
    if (truthy(g.bonuscanomaior)) {
        g.bonuscanomaior = 0;
        return;
    }
    g.bonuscanomaior = 1;
    off_ghost(w);
}

// The flag reaches the file only with the game-over panel's save.
void two_players(world& w, game_state& g) {
    if (truthy(g.bonusp2)) {
        g.player1vitorias = g.player2vitorias = g.pulap1 = g.pulap2 = 0;
        click(w);
        g.bonusp2 = 0;
        write_two_player(w);
        return;
    }
    if (truthy(g.bonusccolors)) {
        click(w);
        colours_off(w);
        flash_on(w, 5);
    }
    refuse(w, &game_state::bonus2xpoints, 10);
    if (truthy(g.bonusghost)) clear_ghost(g);
    refuse(w, &game_state::bonusghost, 7);
    refuse(w, &game_state::bonusextralife, 1);
    refuse(w, &game_state::bonusmagicshield, 8);
    if (refuse(w, &game_state::bonus5minchallenge, 2)) end_challenge(w);
    click(w);
    g.bonusp2 = 1;
}

} // namespace

void bonus_press(world& w, entity& button, int n) {
    game_state& g = gs(w);
    g.descricao = n;
    const bonus_cell& c = bonus_cells[static_cast<std::size_t>(n)];
    if (c.threshold > 0 && lt(g.timesplayed, c.threshold)) return;
    switch (n) {
    case 1:
        spare_life(w, g);
        break;
    case 2:
        challenge(w, g);
        break;
    case 3:
        sound(w, g);
        break;
    case 4:
        record_reset(w, button, g);
        break;
    case 5:
        colours(w, g);
        break;
    case 6:
        toggle(w, &game_state::bonustrajectories);
        break;
    case 7:
        ghost(w, g);
        break;
    case 8:
        solo_bonus(w, g, &game_state::bonusmagicshield);
        break;
    case 9:
        wide_gaps(w, g);
        break;
    case 10:
        solo_bonus(w, g, &game_state::bonus2xpoints);
        break;
    case 11:
        two_players(w, g);
        break;
    default:
        break;
    }
}

} // namespace sky
