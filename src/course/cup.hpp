#pragma once
// The upper half of a cleared wall, flying up while it drifts with the world.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct cup final : entity {
    static constexpr std::string_view kind_name = "cup";

    cup() { depth = depth::wall; }
    void create(world& w) override;
    void step(world& w) override;
    void outside(world& w) override;
};

} // namespace sky
