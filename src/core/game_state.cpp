#include "core/game_state.hpp"

namespace sky {

void game_state::fields(field_sink& s) const {
#define F(name) s.field(#name, name)
#define A(name) s.array(#name, name)
    // Grouped as the tables of the record.
    // clang-format off
    F(podemover); F(inicio); F(pontos); F(vida); F(umavidaporjogo); F(umescudoporpartida);
    F(frames); F(pontosgameover); F(gravidade); F(impulso); F(alphapele); F(cor); F(corp2);
    F(eixo); F(eixop2); F(eixoai); F(pulap1); F(pulap2); F(rframes); F(iolhinho);
    F(olhinhodec); F(clickinicial);
    F(bonusextralife); F(bonus5minchallenge); F(soundonoff); F(bonusreset); F(bonusccolors);
    F(cred); F(cgreen); F(cblue); F(bonustrajectories); F(bonusghost); F(bonusmagicshield);
    F(bonuscanomaior); F(bonus2xpoints); F(bonusp2); F(descricao);
    F(cad01); F(cad02); F(cad03); F(cad04); F(cad05); F(cad06);
    F(recorde); F(recorde5min); F(timesplayed); F(devicerecord); F(player1vitorias);
    F(player2vitorias); F(firstload);
    F(padrao1f); A(padrao1t); F(padrao1tind); F(padrao1tmax); A(padrao1p); F(padrao1pind);
    F(padrao1recorde); F(padrao2f); A(padrao2t); F(padrao2tind); F(padrao2tmax); A(padrao2p);
    F(padrao2pind); F(padrao2pindmax); F(padrao2recorde);
    // clang-format on
#undef F
#undef A
}

} // namespace sky
