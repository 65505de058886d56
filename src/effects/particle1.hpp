#pragma once
// A crash particle: thrown up at a random size and speed, gone after 20
// frames or on leaving the play area.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct particle1 final : entity {
    static constexpr std::string_view kind_name = "particle1";
    static constexpr int life_alarm = 0; // goes when it rings

    double itamanho = 1; // scale on both axes, 0.5 up to 2.5
    double j = 0;        // 0: its own look, 1: the flap puff's look

    particle1() { depth = depth::particle; }
    void create(world& w) override;
    void alarm(world& w, int index) override;
    void outside(world& w) override;
    void draw(world& w, canvas& c) override;
    SKY_FIELDS(itamanho, j)
};

} // namespace sky
