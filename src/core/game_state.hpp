/*
 * Holds the state that the whole game shares, generated from a single list so that the members and
 * the printed fields cannot drift apart. The list takes two macro names and applies one to each
 * number and the other to each array; game_state expands it into data members. Other code reaches
 * the record through gs(w) and reads or writes the members directly. Start-up replaces the whole
 * record and then loads the stored keys over it, in that order, because the replacement would
 * otherwise wipe what was loaded.
 */
#pragma once
// The game-wide record: every field by the name the game uses, declared once
// in SKY_GAME_STATE below, which makes both the members and the list the trace
// prints. The second value is the start-up value; start-up assigns a fresh
// record and then loads the record file. The values of each game are set by
// the play controller when it is created.
#include "platform/runtime/fields.hpp"
#include "platform/runtime/world.hpp"

// N(name, start-up value) for a number, A(name) for an array that starts empty.
// The trace prints them in this order.
#define SKY_GAME_STATE(N, A)                                                                       \
    /* Play state */                                                                               \
    N(podemover, 0)                                                                                \
    N(inicio, 0)                                                                                   \
    N(pontos, 0)                                                                                   \
    N(vida, 0)                                                                                     \
    N(umavidaporjogo, 0)                                                                           \
    N(umescudoporpartida, 0)                                                                       \
    N(frames, 0)                                                                                   \
    N(pontosgameover, 0)                                                                           \
    N(gravidade, 0)                                                                                \
    N(impulso, 0)                                                                                  \
    N(alphapele, 0)                                                                                \
    N(cor, 0)                                                                                      \
    N(corp2, 0)                                                                                    \
    N(eixo, 0)                                                                                     \
    N(eixop2, 0)                                                                                   \
    N(eixoai, 0)                                                                                   \
    N(pulap1, 0)                                                                                   \
    N(pulap2, 0)                                                                                   \
    N(rframes, 9000)                                                                               \
    N(iolhinho, 0)                                                                                 \
    N(olhinhodec, 0)                                                                               \
    N(clickinicial, 0)                                                                             \
    /* Bonus switches and their settings */                                                        \
    N(bonusextralife, 1)                                                                           \
    N(bonus5minchallenge, 0)                                                                       \
    N(soundonoff, 1)                                                                               \
    N(bonusreset, 0)                                                                               \
    N(bonusccolors, 0)                                                                             \
    N(cred, 255)                                                                                   \
    N(cgreen, 255)                                                                                 \
    N(cblue, 255)                                                                                  \
    N(bonustrajectories, 0)                                                                        \
    N(bonusghost, 0)                                                                               \
    N(bonusmagicshield, 0)                                                                         \
    N(bonuscanomaior, 0)                                                                           \
    N(bonus2xpoints, 0)                                                                            \
    N(bonusp2, 0)                                                                                  \
    N(descricao, 0)                                                                                \
    N(cad01, 1)                                                                                    \
    N(cad02, 1)                                                                                    \
    N(cad03, 1)                                                                                    \
    N(cad04, 1)                                                                                    \
    N(cad05, 1)                                                                                    \
    N(cad06, 1)                                                                                    \
    /* Records and counters */                                                                     \
    N(recorde, 1)                                                                                  \
    N(recorde5min, 1)                                                                              \
    N(timesplayed, 0)                                                                              \
    N(devicerecord, 1)                                                                             \
    N(player1vitorias, 0)                                                                          \
    N(player2vitorias, 0)                                                                          \
    N(firstload, 1)                                                                                \
    /* Ghost run: the run being flown (padrao1) and the stored run (padrao2) */                    \
    N(padrao1f, 0)                                                                                 \
    A(padrao1t)                                                                                    \
    N(padrao1tind, 0)                                                                              \
    N(padrao1tmax, 0)                                                                              \
    A(padrao1p)                                                                                    \
    N(padrao1pind, 0)                                                                              \
    N(padrao1recorde, 0)                                                                           \
    N(padrao2f, 0)                                                                                 \
    A(padrao2t)                                                                                    \
    N(padrao2tind, 0)                                                                              \
    N(padrao2tmax, 0)                                                                              \
    A(padrao2p)                                                                                    \
    N(padrao2pind, 0)                                                                              \
    N(padrao2pindmax, 0)                                                                           \
    N(padrao2recorde, 0)

namespace sky {

// One object of this type is made by game_world and handed to its world. Start-up assigns
// game_state{} into that object instead of making another, so references obtained from gs stay
// valid while each member goes back to its start-up value. A field added to the list is therefore
// reset with no further work. clear_ghost is different: it names its fields one by one, so a new
// field of the ghost run has to be added there by hand if it should be cleared too.
struct game_state final : world_state_of<game_state> {
// The start-up value becomes the member's default initialiser: N(rframes, 9000) turns into "double
// rframes = 9000;". Switches and counters are doubles as well, which lets record_entry point at
// any stored field with one type, double game_state::*. For the seven fields named in record_keys
// this value lasts only until the record file is loaded, when a missing key puts the table's
// fallback in its place. The two agree now, as with recorde, 1 in both, and should be changed
// together.
#define SKY_STATE_NUMBER_(name, start) double name = start;
// A(padrao1t) turns into "grow_array padrao1t;", with no start value to give. An array cannot be
// kept in the record file through record_keys, whose entries point at doubles.
#define SKY_STATE_ARRAY_(name) grow_array name;
    // Passing the helper names in as N and A makes each entry expand to one whole declaration,
    // semicolon included, which is why the list has no separators. The members are declared, and
    // so initialised, in list order. Each line of the list but the last must end in a backslash,
    // and notes inside it must use the block form: lines are joined before comments are removed,
    // so a line comment would swallow every entry after it. The helpers are undefined right after
    // use to keep their names out of the files that include this one.
    SKY_GAME_STATE(SKY_STATE_NUMBER_, SKY_STATE_ARRAY_)
#undef SKY_STATE_NUMBER_
#undef SKY_STATE_ARRAY_

    void fields(field_sink& sink) const override;
};

// The game state of a world that runs this game.
inline game_state& gs(world& w) {
    // Gives a reference to the world's own record, not a copy, so a write such as load_record's
    // gs(w).*e.field is seen by all later readers. The world must have been created with a
    // game_state, as game_world does.
    return w.state<game_state>();
}

} // namespace sky
