#pragma once
// A flap puff: a small cloud that drifts off and fades over ten steps.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct particle2 final : entity {
    static constexpr std::string_view kind_name = "particle2";

    double i = 1; // opacity, -0.1 a step

    particle2() { depth = depth::puff; }
    void create(world& w) override;
    void step(world& w) override;
    void outside(world& w) override;
    void draw(world& w, canvas& c) override;
    SKY_FIELDS(i)
};

} // namespace sky
