#pragma once
// The companion of a player's floor crack, drawn in its player's view only:
// rachaduraauxp1 for player one, rachaduraauxp2 for player two
// (effects/rachaduraauxp2.hpp).
#include <array>
#include <string_view>

#include "core/depths.hpp"
#include "effects/crack.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

inline constexpr std::array<std::string_view, 2> crack_companion_names{"rachaduraauxp1",
                                                                       "rachaduraauxp2"};

template <int P> struct crack_companion final : entity {
    static_assert(P == 1 || P == 2, "one crack per player");
    static constexpr std::string_view kind_name = crack_companion_names[P - 1];
    static constexpr int own_view = P - 1;

    crack_companion() { depth = depth::crack; }
    void draw(world&, canvas& c) override { crack::draw_companion(c, *this, kind_name); }
};

using rachaduraauxp1 = crack_companion<1>;

} // namespace sky
