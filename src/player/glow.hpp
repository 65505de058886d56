#pragma once
// The coloured glow at a player's current body, in its player's view only:
// glow for player one, glowp2 for player two (modes/glowp2.hpp). The
// controller makes both in every game, out of sight until they follow a body.
#include <array>
#include <string_view>

#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

inline constexpr std::array<std::string_view, 2> glow_names{"glow", "glowp2"};

template <int P> struct body_glow final : entity {
    static_assert(P == 1 || P == 2, "one glow per player");
    static constexpr std::string_view kind_name = glow_names[P - 1];
    static constexpr std::string_view image_name = "glow";
    static constexpr int own_view = P - 1; // its player's half

    body_glow() { depth = depth::glow; }
    void end_step(world& w) override;
    void draw(world& w, canvas& c) override;
};

extern template struct body_glow<1>;
extern template struct body_glow<2>;

using glow = body_glow<1>;

} // namespace sky
