#pragma once
// The companion of player 2's floor crack, drawn in view 1 only.
#include "core/depths.hpp"
#include "effects/crack.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct rachaduraauxp2 final : entity {
    static constexpr std::string_view kind_name = "rachaduraauxp2";
    static constexpr int own_view = 1;

    rachaduraauxp2() { depth = depth::crack; }
    void draw(world&, canvas& c) override { crack::draw_companion(c, *this, kind_name); }
};

} // namespace sky
