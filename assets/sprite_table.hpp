#pragma once
// Every image of the game with its frame size, origin, frames and collision
// box. One row per SVG in assets/images, under the same name.
#include <span>

#include "platform/runtime/sprite.hpp"

namespace sky {

// The rows live in static storage for the whole run.
std::span<const sprite_info> sprite_rows();

} // namespace sky
