#pragma once
// The scroll rule: whatever moves with the world sets its horizontal speed in
// its step, its kind's speed while the world moves and 0 while it stands.
// Setting it in the step makes it count in the same frame's motion.
#include "core/game_state.hpp"
#include "platform/runtime/entity.hpp"
#include "platform/runtime/numeric.hpp"

namespace sky {

namespace speed {
inline constexpr double backdrop = -4; // bg1
inline constexpr double wall = -6;     // walls, their bodies and halves, marks, the echo ring
inline constexpr double floor = -7;    // piso
} // namespace speed

inline void scroll(world& w, entity& e, double kind_speed) {
    e.hspeed = truthy(gs(w).podemover) ? kind_speed : 0;
}

} // namespace sky
