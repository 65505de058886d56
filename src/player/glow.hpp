#pragma once
// The coloured glow at the first player's current body.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct glow final : entity {
    static constexpr std::string_view kind_name = "glow";
    static constexpr int own_view = 0; // player one's half

    glow() { depth = depth::glow; }
    void end_step(world& w) override;
    void draw(world& w, canvas& c) override;
};

} // namespace sky
