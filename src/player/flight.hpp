#pragma once
// What every flying body does alike (both players' flyer, and the ghost that
// replays one): the flap, the tilt, the freeze, and the contacts with the
// course.
#include "core/game_state.hpp"
#include "course/bcolisao.hpp"
#include "course/cano.hpp"
#include "course/cano2.hpp"
#include "course/piso.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/view.hpp"
#include "platform/runtime/world.hpp"
#include "player/escudo.hpp"
#include "scoring/fimdejogo.hpp"
#include "scoring/pass_rule.hpp"

namespace sky::flight {

inline void freeze(entity& body) {
    body.hspeed = body.vspeed = body.gravity = 0;
}

// A body wholly below the screen, flying or dead.
inline bool below_screen(const entity& body) {
    const auto b = body.image_box();
    return b && b->top >= screen_height;
}

// Gravity and a fixed upward speed, whatever the speed was; frozen again at
// once while a game-over panel is up (the five-minute time-out). `anim` is
// the body's wing counter, `sobe` its rising flag.
inline void flap(world& w, entity& body, double& anim, double& sobe) {
    const game_state& g = gs(w);
    anim = 0;
    w.ring_burst(body.x, body.y - 10);
    body.gravity = g.gravidade;
    body.gravity_direction = 270;
    body.vspeed = g.impulso;
    if (w.exists<fimdejogo>()) freeze(body);
    sobe = 1;
}

// The tilt follows the climb and the fall: after a flap it turns back up to
// 0 at 40 a frame, and once the speed points down the rising ends; falling,
// it drops 10 a frame down to -180, only while the world moves. `angle` is
// the body's tilt (`eixo`, `eixop2`, `eixoai`).
inline void tilt(world& w, const entity& body, double& angle, double& sobe) {
    if (truthy(gs(w).podemover) && !truthy(sobe)) {
        if (gt(angle, -180)) angle -= 10;
        if (lt(angle, -180)) angle = -180;
    }
    if (truthy(sobe)) {
        if (lt(angle, 0)) angle += 40;
        if (ge(angle, 0)) angle = 0;
        if (gt(body.vspeed, 0)) sobe = 0;
    }
}

// A wall body (harmless under the shield) or the floor ends the flight; a
// wall scores into the shared score, once per wall.
inline void collide(world& w, entity& body, entity& other) {
    const bool solid = other.is<bcolisao1>() || other.is<bcolisao2>() || other.is<bcolisao3>() ||
                       other.is<bcolisao4>();
    if ((solid && !w.exists<escudo>()) || other.is<piso>()) {
        gs(w).podemover = 0;
        w.destroy(body);
    } else if (auto* c = other.as<cano>()) {
        pass_rule(w, body.x, c->x, c->ativo);
    } else if (auto* c2 = other.as<cano2>()) {
        pass_rule(w, body.x, c2->x, c2->ativo);
    }
}

// Falling fast enough can carry the body past the floor tile between two
// frames; below the screen it crashes there as on the floor, where a dead
// body rests, so no flight ever ends in a fall out of the world.
inline void crash_below_screen(world& w, entity& body) {
    if (!below_screen(body)) return;
    body.y = 680;
    gs(w).podemover = 0;
    w.destroy(body);
}

// A game-over panel holds the body where it is.
inline void end_step(world& w, entity& body) {
    if (w.exists<fimdejogo>()) freeze(body);
}

} // namespace sky::flight
