#pragma once
// The solid bodies of the walls, one rule for all four: bcolisao1 and
// bcolisao2 above and below a cano's gap, bcolisao3 and bcolisao4 a cano2's.
// Touching one ends a flight. A body scrolls with its wall, goes as soon as a
// half of its broken wall touches it (the halves start where the wall stood,
// so at once), and goes once it is past the left edge.
#include <array>
#include <string_view>

#include "core/depths.hpp"
#include "course/scroll.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

inline constexpr std::array<std::string_view, 4> wall_body_names{"bcolisao1", "bcolisao2",
                                                                 "bcolisao3", "bcolisao4"};

template <int N> struct bcolisao final : entity {
    static_assert(N >= 1 && N <= 4, "a wall has bodies bcolisao1 to bcolisao4");
    static constexpr std::string_view kind_name = wall_body_names[N - 1];

    bcolisao() { depth = depth::wall; }
    void step(world& w) override { scroll(w, *this, speed::wall); }
    void collide(world& w, entity&) override { w.destroy(*this); }
    void outside(world& w) override {
        if (lt(x, 50)) w.destroy(*this);
    }
};

using bcolisao1 = bcolisao<1>;
using bcolisao2 = bcolisao<2>;
using bcolisao3 = bcolisao<3>;
using bcolisao4 = bcolisao<4>;

} // namespace sky
