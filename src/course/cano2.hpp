#pragma once
// A wide-gap wall: the scoring body, drawn faintly blue.
// It carries two solid bodies (bcolisao3 and bcolisao4) and breaks into halves when removed.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct cano2 final : entity {
    static constexpr std::string_view kind_name = "cano2";

    double ativo = 1;      // not scored yet
    double killblocks = 0; // 1 once the wall destroys itself: its bodies go too

    cano2() { depth = depth::wall; }
    void create(world& w) override;
    void step(world& w) override;
    void collide(world& w, entity& other) override;
    void outside(world& w) override;
    void destroy(world& w) override;
    void draw(world& w, canvas& c) override;
    SKY_FIELDS(ativo, killblocks)
};

} // namespace sky
