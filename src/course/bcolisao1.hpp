#pragma once
// A solid body of a wall (cano, above the gap): touching it ends a flight.
#include "core/depths.hpp"
#include "course/wall_body.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct bcolisao1 final : entity {
    static constexpr std::string_view kind_name = "bcolisao1";

    bcolisao1() { depth = depth::wall; }
    void step(world& w) override { wall_body::step(w, *this); }
    kind_list collides_with() const override { return wall_body::collides_with(); }
    void collide(world& w, entity&) override { wall_body::collide(w, *this); }
    void outside(world& w) override { wall_body::outside(w, *this); }
};

} // namespace sky
