#include "player/zupo.hpp"

#include "core/destroy_all.hpp"
#include "core/game_state.hpp"
#include "core/sfx.hpp"
#include "course/bcolisao.hpp"
#include "course/bg1.hpp"
#include "course/cano.hpp"
#include "course/cano2.hpp"
#include "course/piso.hpp"
#include "effects/particle2.hpp"
#include "effects/rastro.hpp"
#include "effects/spark.hpp"
#include "modes/acaboupvp.hpp"
#include "modes/ai.hpp"
#include "modes/controleviews.hpp"
#include "modes/ghostcontrole.hpp"
#include "modes/resultadospvp.hpp"
#include "modes/zupo_morreup2.hpp"
#include "modes/zupop2.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "player/body_draw.hpp"
#include "player/dummyp1.hpp"
#include "player/escudo.hpp"
#include "player/flight.hpp"
#include "player/zupo_bateu.hpp"
#include "player/zupo_morreu.hpp"
#include "player/zupo_neutro.hpp"
#include "scoring/fimdejogo.hpp"
#include "scoring/pass_rule.hpp"
#include "screens/ar.hpp"
#include "screens/bigzupo.hpp"
#include "screens/cadeadodead.hpp"
#include "screens/fundo.hpp"
#include "screens/fundoslider.hpp"
#include "screens/howto.hpp"
#include "screens/htp.hpp"
#include "screens/menu.hpp"
#include "screens/mira.hpp"
#include "screens/nooo.hpp"

namespace sky {

namespace {

constexpr double start_zone_y = 640; // presses from here down start a game
constexpr double locked_press_y = 500;

void flap(world& w, zupo& z) {
    flight::flap(w, z, z.p1anim, z.sobe);
}

// Two fingers landing in one frame give one flap. In a ghost game that frame
// is recorded once: the ghost takes one stored flap a frame, and a repeated
// frame would leave it waiting for good.
bool same_frame_flap(world& w) {
    const game_state& g = gs(w);
    return w.exists<ghostcontrole>() && gt(g.padrao1tind, 0) &&
           eq(g.padrao1t.get(g.padrao1tind - 1), g.padrao1f);
}

void freeze(zupo& z) {
    flight::freeze(z);
}

// The title goes as play begins (the menu takes its buttons with it).
void clear_title(world& w) {
    destroy_all<ar>(w);
    destroy_all<htp>(w);
    destroy_all<howto>(w);
    destroy_all<mira>(w);
    destroy_all<menu>(w);
    destroy_all<cadeadodead>(w);
    destroy_all<bigzupo>(w);
    destroy_all<fundo>(w);
    destroy_all<fundoslider>(w);
}

// What the switches ask for: the second player with the split screen, the
// ghost, the shield. Each only once, as a press comes every tap.
void start_modes(world& w, const zupo& z) {
    const game_state& g = gs(w);
    if (truthy(g.bonusp2) && !w.exists<zupop2>() && !w.exists<zupo_morreup2>()) {
        w.create<zupop2>(z.x, z.y);
        w.create<controleviews>(0, 0);
    }
    if (truthy(g.bonusghost) && !w.exists<ghostcontrole>()) {
        w.create<ghostcontrole>(0, 0);
        w.create<ai>(z.x, z.y);
    }
    if (!w.exists<escudo>() && truthy(g.bonusmagicshield)) w.create<escudo>(z.x, z.y);
}

// A tap flaps the one player (in a match the pads flap instead).
void flap_on_tap(world& w, zupo& z) {
    game_state& g = gs(w);
    sfx(w, "bump");
    // The ghost records the frame of every tapped flap.
    if (!same_frame_flap(w)) {
        g.padrao1t.set(g.padrao1tind, g.padrao1f);
        g.padrao1tind += 1;
        if (lt(g.padrao1tmax, g.padrao2tmax)) g.padrao1tmax = g.padrao1tind;
    }
    for (int n = 0; n < 3; ++n)
        w.create<particle2>(z.x, z.y);
    flap(w, z);
}

// The first tap of a game sets the world moving, with its first floor tile
// and the scrolling backdrop; a finished match does not start again.
void start_world(world& w) {
    game_state& g = gs(w);
    if (!w.exists<resultadospvp>() && !w.exists<acaboupvp>() && eq(g.podemover, 0)) {
        g.podemover = 1;
        w.create<piso>(480, 690);
        w.create<bg1>(0, 0);
    }
}

} // namespace

void zupo::create(world& w) {
    // A dead body still lies on the floor: this game is over, so no flyer.
    if (w.exists<zupo_morreu>()) w.destroy(*this);
    gs(w).eixo = 0;
    sobe = 0;
    start_back_frames(*this, back_frame_alarm, cont);
    w.create<dummyp1>(x, y);
    p1anim = 0;
}

void zupo::alarm(world&, int index) {
    next_back_frame(*this, back_frame_alarm, index, cont);
}

void zupo::press(world& w, double /*px*/, double py) {
    game_state& g = gs(w);
    if (w.exists<ar>() && ge(py, start_zone_y)) g.inicio = 0;

    // After a five-minute time-out nothing starts; low presses get the refusal flash.
    if (eq(g.rframes, -99)) {
        if (!w.exists<fimdejogo>() && ge(py, locked_press_y)) w.create<nooo>(155, 170);
        return;
    }
    // No tap reaches a character at or above the top edge.
    if (!eq(g.inicio, 0) || !gt(y, 0)) return;

    // In this order: the modes' entities join before the flap and the world
    // starts last, so the first tile and the backdrop come after them.
    clear_title(w);
    start_modes(w, *this);
    if (!truthy(g.bonusp2)) flap_on_tap(w, *this);
    start_world(w);
}

void zupo::step(world& w) {
    game_state& g = gs(w);
    p1anim += 1;
    // A finished match freezes the first player; the removal leaves a zupo_neutro.
    if (w.exists<resultadospvp>()) w.destroy(*this);
    if (w.exists<zupo_morreup2>()) {
        g.podemover = 0;
        freeze(*this);
    }
    // The pad's or the Z key's flap: no puffs, nothing recorded for the ghost.
    // The title's waiting character never takes one, and a finished match
    // takes none either: such a request is dropped, never kept for a later
    // game, where it would flap a character nobody started.
    if (truthy(g.pulap1)) {
        const bool honoured = !w.exists<acaboupvp>() && eq(g.inicio, 0);
        g.pulap1 = 0;
        if (honoured) {
            sfx(w, "bump");
            flap(w, *this);
        }
    }
    if (truthy(g.bonustrajectories) && ne(gravity, 0)) w.create<rastro>(x, y);

    // Falling tilt, only while the world moves: down to -180 at 10 a frame.
    if (truthy(g.podemover) && !truthy(sobe)) {
        if (gt(g.eixo, -180)) g.eixo -= 10;
        if (lt(g.eixo, -180)) g.eixo = -180;
    }
    // Rising tilt: back to 0 at 40 a frame; rising ends once the speed points down.
    if (truthy(sobe)) {
        if (lt(g.eixo, 0)) g.eixo += 40;
        if (ge(g.eixo, 0)) g.eixo = 0;
        if (gt(vspeed, 0)) sobe = 0;
    }
}

void zupo::collide(world& w, entity& other) {
    flight::collide(w, *this, other);
}

void zupo::outside(world& w) {
    flight::crash_below_screen(w, *this);
}

void zupo::end_step(world& w) {
    flight::end_step(w, *this);
}

void zupo::destroy(world& w) {
    if (w.exists<resultadospvp>()) {
        w.create<zupo_neutro>(x, y);
        return;
    }
    sfx(w, "bateu");
    w.create<spark>(x, y);
    if (eq(gs(w).vida, 1))
        w.create<zupo_bateu>(x, y);
    else if (eq(gs(w).vida, 0))
        w.create<zupo_morreu>(x, y);
}

void zupo::draw(world& w, canvas& c) {
    const game_state& g = gs(w);
    // The title shows its own large character instead.
    if (w.exists<mira>() || w.exists<ar>()) return;
    draw_flyer(w, c, *this, g.cor, g.eixo, p1anim, cont);
}

} // namespace sky
