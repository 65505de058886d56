#include "scoring/pass_rule.hpp"

#include "core/game_state.hpp"
#include "core/sfx.hpp"
#include "platform/runtime/numeric.hpp"

namespace sky {

void pass_rule(world& w, double character_x, double wall_x, double& ativo) {
    game_state& g = gs(w);
    if (ge(character_x, wall_x) && truthy(ativo)) {
        sfx(w, "ponto");
        if (!truthy(g.bonus2xpoints)) {
            g.pontos += 1;
        } else {
            // The second test sees the score after the first: +1 or +2, never 3.
            if (ge(g.pontos, g.recorde)) g.pontos += 1;
            if (lt(g.pontos, g.recorde)) g.pontos += 2;
        }
        ativo = 0;
    }
    // The new-record event, once per game, whether or not this frame scored.
    const double record_now = truthy(g.bonus5minchallenge) ? g.recorde5min : g.recorde;
    if (truthy(g.umavidaporjogo) && eq(g.pontos, record_now + 1)) {
        sfx(w, "recorde");
        g.umavidaporjogo = 0;
        if (truthy(g.bonusextralife)) g.vida = 1;
    }
}

} // namespace sky
