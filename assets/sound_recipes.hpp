#pragma once
// The game's seven sound effects, as synthesiser recipes, by the names the game
// plays them with.
#include <span>
#include <string_view>
#include <vector>

#include "platform/services/sound.hpp"
#include "platform/services/synth.hpp"

namespace sky {

struct named_recipe {
    std::string_view name;
    sound_recipe recipe;
};

// bump, ponto, recorde, bateu, fall, zuposm, fimdejogo.
std::span<const named_recipe> sound_recipes();

// nullptr for a name the game has no sound for.
const sound_recipe* find_sound_recipe(std::string_view name);

// Every effect, as a sound device loads them.
std::vector<sound_effect> sound_effects();

} // namespace sky
