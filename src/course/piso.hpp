#pragma once
// A floor tile at y 690; each places its successor once it is left of x 190.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct piso final : entity {
    static constexpr std::string_view kind_name = "piso";

    double ativo = 1; // has not placed its successor yet

    piso() { depth = depth::floor; }
    void create(world& w) override;
    void step(world& w) override;
    void outside(world& w) override;
    SKY_FIELDS(ativo)
};

} // namespace sky
