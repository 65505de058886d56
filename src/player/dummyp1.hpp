#pragma once
// An anchor that sits on a player's current body: dummyp1 for player one,
// dummyp2 for player two (modes/dummyp2.hpp). Every flyer makes one and none
// goes away before the screen restarts.
#include <array>
#include <string_view>

#include "platform/runtime/entity.hpp"

namespace sky {

inline constexpr std::array<std::string_view, 2> anchor_names{"dummyp1", "dummyp2"};

template <int P> struct anchor final : entity {
    static_assert(P == 1 || P == 2, "one anchor per player");
    static constexpr std::string_view kind_name = anchor_names[P - 1];

    void end_step(world& w) override;
};

extern template struct anchor<1>;
extern template struct anchor<2>;

using dummyp1 = anchor<1>;

} // namespace sky
