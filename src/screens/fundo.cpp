#include "screens/fundo.hpp"

#include "core/destroy_all.hpp"
#include "core/game_state.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "screens/bigzupo.hpp"
#include "screens/fundo_mossworks.hpp"
#include "screens/fundoslider.hpp"

namespace sky {

void fundo::create(world& w) {
    w.create<fundoslider>(360, 20);
    w.create<bigzupo>(130, 215);
    if (eq(gs(w).firstload, 1)) w.create<fundo_mossworks>(355, 225);
}

// The backdrop takes the title's picture with it (the splash records itself).
void fundo::destroy(world& w) {
    destroy_all<fundoslider>(w);
    destroy_all<fundo_mossworks>(w);
    destroy_all<bigzupo>(w);
}

} // namespace sky
