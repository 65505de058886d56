#pragma once
// A solid body of a wall (cano, above the gap): touching it ends a flight.
// It goes when a half of its broken wall touches it.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct bcolisao1 final : entity {
    static constexpr std::string_view kind_name = "bcolisao1";

    bcolisao1() { depth = depth::wall; }
    void step(world& w) override;
    kind_list collides_with() const override;
    void collide(world& w, entity& other) override;
    void outside(world& w) override;
};

} // namespace sky
