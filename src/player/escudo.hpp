#pragma once
// The magic shield, one per game screen: while it exists the wall bodies do
// the flyer no harm. Its first contact with a wall body or the floor starts a
// 90-frame countdown, during which it blinks.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct escudo final : entity {
    static constexpr std::string_view kind_name = "escudo";

    double autodestruir = 0; // 1 from the first contact on
    double energia = 90;     // frames left once the countdown runs
    double auxanim = 0;      // blink phase 0..3

    escudo() { depth = depth::shield; }
    void create(world& w) override;
    void collide(world& w, entity& other) override;
    void end_step(world& w) override;
    void draw(world& w, canvas& c) override;
    SKY_FIELDS(autodestruir, energia, auxanim)
};

} // namespace sky
