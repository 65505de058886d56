#pragma once
// A trajectory mark: one dot of the flight path, scrolling away with the world.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct rastro final : entity {
    static constexpr std::string_view kind_name = "rastro";

    rastro() { depth = depth::trail; }
    void step(world& w) override;
    void outside(world& w) override;
};

} // namespace sky
