#pragma once
// The crash flash of the first player's half, drawn in view 0 only.
#include "core/depths.hpp"
#include "effects/crash_flash.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct spark final : entity {
    static constexpr std::string_view kind_name = "spark";
    static constexpr int own_view = 0;

    double i = 1; // opacity, -0.1 a step
    double j = 1; // scale, +0.1 a step

    spark() { depth = depth::spark; }
    void create(world& w) override { crash_flash::create(w, *this, i, j); }
    void step(world& w) override { crash_flash::step(w, *this, i, j); }
    void draw(world&, canvas& c) override { crash_flash::draw(c, *this, i, j); }
    SKY_FIELDS(i, j)
};

} // namespace sky
