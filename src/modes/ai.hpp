#pragma once
// The ghost rival: a translucent copy of the longest run of this ghost
// session, flapping on the stored frames from the player's start point. The
// physics and the walls are the same, so it flies that run's path again.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct ai final : entity {
    static constexpr std::string_view kind_name = "ai";

    double sobe = 0;  // rising: from a flap until the speed turns downward
    double ganim = 0; // frames since the last flap: picks the wing frame

    ai() { depth = depth::ghost; }
    void create(world& w) override;
    void step(world& w) override;
    void collide(world& w, entity& other) override;
    void end_step(world& w) override;
    void destroy(world& w) override;
    void draw(world& w, canvas& c) override;
    SKY_FIELDS(sobe, ganim)
};

} // namespace sky
