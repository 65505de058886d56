#pragma once
// The ghost run's controller: counts the frames of a ghost game and, once the
// game-over panel is up, keeps the game as the stored run if it lasted longer.
#include "platform/runtime/entity.hpp"

namespace sky {

struct ghostcontrole final : entity {
    static constexpr std::string_view kind_name = "ghostcontrole";

    void create(world& w) override;
    void step(world& w) override;
};

} // namespace sky
