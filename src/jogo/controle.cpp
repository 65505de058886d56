#include "jogo/controle.hpp"

#include "core/game_state.hpp"
#include "core/number_text.hpp"
#include "core/own_opacity.hpp"
#include "core/record_file.hpp"
#include "course/bg0.hpp"
#include "course/cano.hpp"
#include "course/cano2.hpp"
#include "course/scroll.hpp"
#include "modes/glowp2.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "player/ctrl_olhinho.hpp"
#include "player/glow.hpp"
#include "player/zupo.hpp"
#include "screens/ar.hpp"
#include "screens/direitos.hpp"
#include "screens/logo.hpp"

namespace sky {

namespace {

// Walls come in 40 units beyond the right edge and move left with the course.
constexpr double wall_x = 520;
constexpr double frames_per_wall = 50;

template <class Wall> void send_wall(world& w, double y) {
    w.create<Wall>(wall_x, y).set_motion(180, -speed::wall);
}

} // namespace

void controle::create(world& w) {
    game_state& g = gs(w);
    w.create<ctrl_olhinho>(0, 0);
    g.cor = w.random().irandom(4);
    g.corp2 = 0;
    while (eq(g.corp2, g.cor))
        g.corp2 = w.random().irandom(4);

    g.alphapele = 0.5;
    g.inicio = 1;
    g.frames = 0;
    g.pontos = 0;
    g.podemover = 0;
    g.vida = 0;
    g.umavidaporjogo = 1;
    g.pontosgameover = 0;
    g.gravidade = 0.8;
    g.impulso = -12;
    varposparede = 0;
    auxbonus9 = 0;
    g.umescudoporpartida = 1;
    // A flap asked for in the last game (a key after the crash) is not this
    // game's: every game starts with no request pending.
    g.pulap1 = 0;
    g.pulap2 = 0;

    w.create<zupo>(240, 400);
    w.create<bg0>(0, 0);
    w.create<logo>(240, 70);
    w.create<direitos>(240, 730);
    // Out of sight until they first follow a body.
    w.create<glow>(-999, -999);
    w.create<glowp2>(-999, -999);
}

// The wall timer: counts only while the world moves and is not reset when it
// stops, so a return after a spent spare life resumes the count.
void controle::step(world& w) {
    game_state& g = gs(w);
    if (truthy(g.podemover)) g.frames += 1;
    if (!eq(g.frames, frames_per_wall)) return;

    g.frames = 0;
    // Drawn for every wall, also when the ghost replays a stored position.
    varposparede = w.random().irandom(330) + 190;
    if (!truthy(g.bonusghost)) {
        if (!truthy(g.bonuscanomaior)) {
            send_wall<cano>(w, varposparede);
        } else {
            auxbonus9 = w.random().irandom(1);
            if (eq(auxbonus9, 0))
                send_wall<cano2>(w, varposparede);
            else
                send_wall<cano>(w, varposparede);
        }
        return;
    }
    // The ghost run sends normal walls only: past the stored run's walls a
    // fresh one, stored for the next ghost; before that the stored position.
    if (ge(g.padrao1pind, g.padrao2pindmax)) {
        send_wall<cano>(w, varposparede);
        g.padrao1p.set(g.padrao1pind, varposparede);
        g.padrao1pind += 1;
    }
    // Tested after the branch above, which can only raise padrao1pind: at
    // most one wall per timer.
    if (lt(g.padrao1pind, g.padrao2pindmax)) {
        send_wall<cano>(w, g.padrao2p.get(g.padrao2pind));
        g.padrao1pind += 1;
        g.padrao2pind += 1;
    }
}

void controle::key_press(world& w, key k) {
    game_state& g = gs(w);
    switch (k) {
    case key::z:
        g.pulap1 = 1;
        break;
    case key::x:
        g.pulap2 = 1;
        break;
    case key::p:
        g.timesplayed = 1;
        break; // in memory; the next save takes it
    case key::space:
        w.restart_game();
        break;
    case key::backspace:
        // The launch after leaving this way shows the maker's splash again.
        save_record(w, record_key::firstloadd, 1);
        save_device_record(w);
        w.quit();
        break;
    default:
        break;
    }
}

// The score at the top centre, with its shadow; never in two-player mode,
// and not before the title's label has gone. Always opaque: the ghost's
// score and the badge's fade leave their opacity behind them.
void controle::draw(world& w, canvas& c) {
    const game_state& g = gs(w);
    if (truthy(g.bonusp2)) return;
    if (w.exists<ar>() || !eq(g.inicio, 0)) return;
    const std::string& text = score_.get({g.pontos}, [&] { return number_text(g.pontos); });
    c.set_font(font_id::score);
    c.set_halign(halign::center);
    // Held by the badge's text in every later frame anyway; set here so the
    // first frame of play does not show the score a line lower.
    c.set_valign(valign::middle);
    const own_opacity opaque(c, 1);
    c.set_colour(black);
    c.text(245, 45, text);
    c.set_colour(white);
    c.text(240, 40, text);
}

} // namespace sky
