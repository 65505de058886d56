#pragma once
// The light band that drifts down the title backdrop, 1 unit a frame,
// from y 20 to 420 and round again.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct fundoslider final : entity {
    static constexpr std::string_view kind_name = "fundoslider";

    fundoslider() { depth = depth::title_slider; }
    void create(world& w) override;
    void step(world& w) override;
};

} // namespace sky
