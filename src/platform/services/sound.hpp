#pragma once
// Sound effects by name. The game checks its own sound switch before calling.
#include <string_view>

#include "platform/services/synth.hpp"

namespace sky {

// An effect to synthesise for a device: its name and recipe.
struct sound_effect {
    std::string_view name;
    const sound_recipe* recipe = nullptr;
};

class sound_player {
  public:
    virtual ~sound_player() = default;
    virtual void play(std::string_view name) = 0;
};

// Plays nothing: headless runs and machines without an audio device.
class silent_sound final : public sound_player {
  public:
    void play(std::string_view) override {}
};

} // namespace sky
