#pragma once
// Every sound in the game plays only while the sound switch is on.
#include <string_view>

#include "core/game_state.hpp"
#include "platform/runtime/numeric.hpp"

namespace sky {

inline void sfx(world& w, std::string_view name) {
    if (truthy(gs(w).soundonoff)) w.play_sound(name);
}

} // namespace sky
