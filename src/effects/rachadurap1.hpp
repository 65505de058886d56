#pragma once
// The floor crack where a player's dead body landed, drawn in its player's
// view only, with the crack overlay on top: rachadurap1 for player one,
// rachadurap2 for player two (effects/rachadurap2.hpp).
#include <array>
#include <string_view>

#include "core/depths.hpp"
#include "effects/crack.hpp"
#include "effects/rachaduraauxp1.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

inline constexpr std::array<std::string_view, 2> crack_names{"rachadurap1", "rachadurap2"};

template <int P> struct floor_crack final : entity {
    static_assert(P == 1 || P == 2, "one crack per player");
    static constexpr std::string_view kind_name = crack_names[P - 1];
    static constexpr int own_view = P - 1;

    floor_crack() { depth = depth::crack; }
    void create(world& w) override { crack::create<crack_companion<P>>(w, *this); }
    void draw(world&, canvas& c) override { crack::draw(c, *this, kind_name); }
};

using rachadurap1 = floor_crack<1>;

} // namespace sky
