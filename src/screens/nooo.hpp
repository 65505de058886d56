#pragma once
// The refusal flash: over a switch that another one has just turned off,
// and where a game is refused after a five-minute time-out.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct nooo final : entity {
    static constexpr std::string_view kind_name = "nooo";

    double i = 1.5; // opacity; above 1 shows as opaque

    nooo() { depth = depth::menu_flash; }
    void draw(world& w, canvas& c) override;
    SKY_FIELDS(i)
};

} // namespace sky
