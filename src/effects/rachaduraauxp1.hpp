#pragma once
// The companion of player 1's floor crack, drawn in view 0 only.
#include "core/depths.hpp"
#include "effects/crack.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct rachaduraauxp1 final : entity {
    static constexpr std::string_view kind_name = "rachaduraauxp1";
    static constexpr int own_view = 0;

    rachaduraauxp1() { depth = depth::crack; }
    void draw(world&, canvas& c) override { crack::draw_companion(c, *this, kind_name); }
};

} // namespace sky
