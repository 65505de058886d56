#pragma once
// The coloured glow at the second player's body, in view 1 only. The
// controller makes one in every game, out of sight until it follows a body.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct glowp2 final : entity {
    static constexpr std::string_view kind_name = "glowp2";
    static constexpr std::string_view image_name = "glow";
    static constexpr int own_view = 1; // player two's half

    glowp2() { depth = depth::glow; }
    void end_step(world& w) override;
    void draw(world& w, canvas& c) override;
};

} // namespace sky
