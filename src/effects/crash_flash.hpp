#pragma once
// The crash flash of either player (spark, sparkp2): it throws 15 crash
// particles, then grows and fades over ten steps. The first flash of a game
// screen also leaves the match-over marker. `i` is its opacity, `j` its scale.
#include "platform/runtime/entity.hpp"

namespace sky::crash_flash {

void create(world& w, entity& flash, double& i, double& j);
void step(world& w, entity& flash, double& i, double& j);
// Each flash kind is seen in its own player's view only.
void draw(canvas& c, const entity& flash, double i, double j);

} // namespace sky::crash_flash
