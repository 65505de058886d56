#pragma once
// The rights notice fading out after a press.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct direitos_d final : entity {
    static constexpr std::string_view kind_name = "direitos_d";

    double i = 1; // opacity

    direitos_d() { depth = depth::notice; }
    void step(world& w) override;
    void draw(world& w, canvas& c) override;
    SKY_FIELDS(i)
};

} // namespace sky
