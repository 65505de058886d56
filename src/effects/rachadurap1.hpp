#pragma once
// The floor crack where player 1's dead body landed, drawn in view 0 only,
// with the crack overlay on top.
#include "core/depths.hpp"
#include "effects/crack.hpp"
#include "effects/rachaduraauxp1.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct rachadurap1 final : entity {
    static constexpr std::string_view kind_name = "rachadurap1";
    static constexpr int own_view = 0;

    rachadurap1() { depth = depth::crack; }
    void create(world& w) override { crack::create<rachaduraauxp1>(w, *this); }
    void draw(world&, canvas& c) override { crack::draw(c, *this, kind_name); }
};

} // namespace sky
