#pragma once
// Clearing walls out of the way of a character coming back after a hit with
// a spare life, and how a wall breaks. Shared by both wall kinds.
#include "platform/runtime/entity.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

// A wall destroys itself: its bodies are marked to go, then the removal
// leaves the two halves.
void break_wall(world& w, entity& wall, double& killblocks);
// Each step of a wall: while a spare life is held and the spinning body
// exists, a wall at or left of that body breaks.
void burst_behind_spinning_body(world& w, entity& wall, double& killblocks);
// On overlapping a bomb marker: the wall breaks once the return begins.
void burst_on_bomb(world& w, entity& wall, double& killblocks);
// The halves a removed wall leaves at its position.
void leave_halves(world& w, const entity& wall);

} // namespace sky
