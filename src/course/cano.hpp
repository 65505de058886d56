#pragma once
// A normal wall: the scoring body of a wall pair; its y places the gap.
// It carries two solid bodies (bcolisao1 and bcolisao2) and breaks into halves when removed.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct cano final : entity {
    static constexpr std::string_view kind_name = "cano";

    double ativo = 1;      // not scored yet
    double killblocks = 0; // 1 once the wall destroys itself: its bodies go too

    cano() { depth = depth::wall; }
    void create(world& w) override;
    void step(world& w) override;
    void collide(world& w, entity& other) override;
    void outside(world& w) override;
    void destroy(world& w) override;
    SKY_FIELDS(ativo, killblocks)
};

} // namespace sky
