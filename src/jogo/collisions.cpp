#include "jogo/collisions.hpp"

#include "course/bcolisao.hpp"
#include "course/cano.hpp"
#include "course/cano2.hpp"
#include "course/cdown.hpp"
#include "course/cup.hpp"
#include "course/piso.hpp"
#include "modes/ai.hpp"
#include "modes/zupo_morreup2.hpp"
#include "modes/zupop2.hpp"
#include "player/bomb.hpp"
#include "player/escudo.hpp"
#include "player/zupo.hpp"
#include "player/zupo_bateu.hpp"
#include "player/zupo_morreu.hpp"

namespace sky {

namespace {

// Each row: a kind, then the kinds it collides with, in the order its
// collision reactions run.
template <class Flyer> void flyer_row(collision_table& t) {
    // The bodies end the flight, the floor too; the walls score.
    t.row<Flyer, bcolisao1, bcolisao2, bcolisao3, bcolisao4, piso, cano, cano2>();
}

template <class Body> void wall_body_row(collision_table& t) {
    t.row<Body, cup, cdown>();
}

collision_table build() {
    collision_table t;
    flyer_row<zupo>(t);
    flyer_row<zupop2>(t);
    t.row<zupo_morreu, piso>();
    t.row<zupo_morreup2, piso>();
    // Only the normal wall takes a bomb; the wide-gap wall is left alone.
    t.row<zupo_bateu, cano>();
    t.row<escudo, bcolisao1, bcolisao2, bcolisao3, bcolisao4, piso>();
    // A normal wall wins over a wide-gap wall it runs into.
    t.row<cano, bomb, cano2, bcolisao3, bcolisao4>();
    t.row<cano2, bomb>();
    // The ghost: a ghost game sends normal walls only, so only their bodies count.
    t.row<ai, bcolisao1, bcolisao2, piso>();
    wall_body_row<bcolisao1>(t);
    wall_body_row<bcolisao2>(t);
    wall_body_row<bcolisao3>(t);
    wall_body_row<bcolisao4>(t);
    return t;
}

} // namespace

const collision_table& game_collisions() {
    static const collision_table table = build();
    return table;
}

} // namespace sky
