#pragma once
// The game as the runtime sees it: start-up, the game screen, and a world
// built with the game's sprite table and state.
#include <memory>

#include "core/game_state.hpp"
#include "platform/runtime/sprite.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

class skyzupo_hooks final : public game_hooks {
  public:
    void start_up(world& w) override;
    void enter_screen(world& w) override;
};

// Owns what the world refers to, in the order it must be built.
class game_world {
  public:
    game_world(services svc, rng random);
    world& get() { return world_; }

  private:
    sprite_table sprites_;
    skyzupo_hooks hooks_;
    world world_;
};

} // namespace sky
