#pragma once
// The game's collision table: who collides with whom, in one place.
#include "platform/runtime/collision_table.hpp"

namespace sky {

const collision_table& game_collisions();

} // namespace sky
