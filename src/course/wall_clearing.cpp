/*
 * Decides when a wall breaks and what it leaves. Both triggers end in break_wall, which raises the
 * caller's killblocks before asking for the removal; the halves come from leave_halves, which the
 * walls call in their destroy event.
 */
#include "course/wall_clearing.hpp"

#include "core/game_state.hpp"
#include "course/cdown.hpp"
#include "course/cup.hpp"
#include "platform/runtime/numeric.hpp"
#include "player/zupo_bateu.hpp"
#include "player/zupo_sm.hpp"

namespace sky {

void break_wall(world& w, entity& wall, double& killblocks) {
    killblocks = 1;
    w.destroy(wall);
}

void burst_behind_spinning_body(world& w, entity& wall, double& killblocks) {
    if (!gt(gs(w).vida, 0)) return;
    const zupo_bateu* spinning = w.first<zupo_bateu>();
    // With the body at x 100, a wall at 60 or 100 breaks and one at 101 stays.
    if (spinning && le(wall.x, spinning->x)) break_wall(w, wall, killblocks);
}

void burst_on_bomb(world& w, entity& wall, double& killblocks) {
    if (w.exists<zupo_sm>()) break_wall(w, wall, killblocks);
}

void leave_halves(world& w, const entity& wall) {
    w.create<cup>(wall.x, wall.y);
    w.create<cdown>(wall.x, wall.y);
}

} // namespace sky
