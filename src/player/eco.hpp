#pragma once
// The echo ring of a re-entry: it sits on the current body, grows and fades
// over ten steps.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct eco final : entity {
    static constexpr std::string_view kind_name = "eco";

    double i = 1; // opacity, -0.1 a step
    double j = 1; // scale, +0.4 a step

    eco() { depth = depth::echo; }
    void begin_step(world& w) override;
    void step(world& w) override;
    void draw(world& w, canvas& c) override;
    SKY_FIELDS(i, j)
};

} // namespace sky
