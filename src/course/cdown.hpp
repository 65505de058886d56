#pragma once
// The lower half of a cleared wall, flying down while it drifts with the world.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct cdown final : entity {
    static constexpr std::string_view kind_name = "cdown";

    cdown() { depth = depth::wall; }
    void create(world& w) override;
    void step(world& w) override;
    void outside(world& w) override;
};

} // namespace sky
