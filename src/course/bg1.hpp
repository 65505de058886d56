#pragma once
// A scrolling backdrop tile; each places its successor 480 units on.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct bg1 final : entity {
    static constexpr std::string_view kind_name = "bg1";

    double ativo = 1; // has not placed its successor yet

    bg1() { depth = depth::backdrop; }
    void create(world& w) override;
    void step(world& w) override;
    void outside(world& w) override;
    SKY_FIELDS(ativo)
};

} // namespace sky
