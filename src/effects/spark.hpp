#pragma once
// The crash flash of the first player's half: it throws 15 crash particles,
// then grows and fades over ten steps. The first spark of a game screen also
// leaves the match-over marker.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct spark final : entity {
    static constexpr std::string_view kind_name = "spark";

    double i = 1; // opacity, -0.1 a step
    double j = 1; // scale, +0.1 a step

    spark() { depth = depth::spark; }
    void create(world& w) override;
    void step(world& w) override;
    void draw(world& w, canvas& c) override;
    SKY_FIELDS(i, j)
};

} // namespace sky
