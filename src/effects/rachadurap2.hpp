#pragma once
// The floor crack where player 2's dead body landed, drawn in view 1 only,
// with the crack overlay on top.
#include "core/depths.hpp"
#include "effects/crack.hpp"
#include "effects/rachaduraauxp2.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct rachadurap2 final : entity {
    static constexpr std::string_view kind_name = "rachadurap2";
    static constexpr int own_view = 1;

    rachadurap2() { depth = depth::crack; }
    void create(world& w) override { crack::create<rachaduraauxp2>(w, *this); }
    void draw(world&, canvas& c) override { crack::draw(c, *this, kind_name); }
};

} // namespace sky
