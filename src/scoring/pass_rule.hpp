#pragma once
// Scoring a wall: both players' characters run this on every frame in which
// they overlap a wall (after the motion), on the same shared fields.
#include "platform/runtime/world.hpp"

namespace sky {

// `ativo` is the wall's own "not scored yet" flag.
void pass_rule(world& w, double character_x, double wall_x, double& ativo);

} // namespace sky
