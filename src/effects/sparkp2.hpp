#pragma once
// The second player's crash flash: a spark drawn in view 1 only.
#include "core/depths.hpp"
#include "effects/crash_flash.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct sparkp2 final : entity {
    static constexpr std::string_view kind_name = "sparkp2";
    static constexpr int own_view = 1;
    static constexpr std::string_view image_name = "spark";

    double i = 1; // opacity, -0.1 a step
    double j = 1; // scale, +0.1 a step

    sparkp2() { depth = depth::spark; }
    void create(world& w) override { crash_flash::create(w, *this, i, j); }
    void step(world& w) override { crash_flash::step(w, *this, i, j); }
    void draw(world&, canvas& c) override { crash_flash::draw(c, *this, i, j); }
    SKY_FIELDS(i, j)
};

} // namespace sky
