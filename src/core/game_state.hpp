#pragma once
// The game-wide record: every field by the name the game uses. The member
// initialisers are the start-up values (fields without one start at 0);
// start-up assigns a fresh record and then loads the record file. The values
// of each game are set by the play controller when it is created.
#include "platform/runtime/fields.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

struct game_state final : world_state {
    // Play state
    double podemover = 0;
    double inicio = 0;
    double pontos = 0;
    double vida = 0;
    double umavidaporjogo = 0;
    double umescudoporpartida = 0;
    double frames = 0;
    double pontosgameover = 0;
    double gravidade = 0;
    double impulso = 0;
    double alphapele = 0;
    double cor = 0;
    double corp2 = 0;
    double eixo = 0;
    double eixop2 = 0;
    double eixoai = 0;
    double pulap1 = 0;
    double pulap2 = 0;
    double rframes = 9000;
    double iolhinho = 0;
    double olhinhodec = 0;
    double clickinicial = 0;

    // Bonus switches and their settings
    double bonusextralife = 1;
    double bonus5minchallenge = 0;
    double soundonoff = 1;
    double bonusreset = 0;
    double bonusccolors = 0;
    double cred = 255, cgreen = 255, cblue = 255;
    double bonustrajectories = 0;
    double bonusghost = 0;
    double bonusmagicshield = 0;
    double bonuscanomaior = 0;
    double bonus2xpoints = 0;
    double bonusp2 = 0;
    double descricao = 0;
    double cad01 = 1, cad02 = 1, cad03 = 1, cad04 = 1, cad05 = 1, cad06 = 1;

    // Records and counters
    double recorde = 1;
    double recorde5min = 1;
    double timesplayed = 0;
    double devicerecord = 1;
    double player1vitorias = 0, player2vitorias = 0;
    double firstload = 1;

    // Ghost run: the run being flown (padrao1) and the stored run (padrao2).
    double padrao1f = 0;
    grow_array padrao1t;
    double padrao1tind = 0;
    double padrao1tmax = 0;
    grow_array padrao1p;
    double padrao1pind = 0;
    double padrao1recorde = 0;
    double padrao2f = 0;
    grow_array padrao2t;
    double padrao2tind = 0;
    double padrao2tmax = 0;
    grow_array padrao2p;
    double padrao2pind = 0;
    double padrao2pindmax = 0;
    double padrao2recorde = 0;

    void fields(field_sink& sink) const override;
};

// The game state of a world that runs this game.
inline game_state& gs(world& w) {
    return w.state<game_state>();
}

} // namespace sky
