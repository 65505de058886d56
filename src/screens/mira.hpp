#pragma once
// The reticle round the waiting character, with the XP line, the tap
// hint and, in two-player mode, the win counters.
#include "core/cached_text.hpp"
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct mira final : entity {
    static constexpr std::string_view kind_name = "mira";

    double i = 0;  // angle of the small reticle
    double i2 = 0; // angle of the large reticle
    cached_text<1> xp_, p1_wins_, p2_wins_;

    mira() { depth = depth::title_front; }
    void step(world& w) override;
    void draw(world& w, canvas& c) override;
    SKY_FIELDS(i, i2)
};

} // namespace sky
