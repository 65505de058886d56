#pragma once
// The record badge at the top left: fades in when play begins; frame 0
// while a spare life is held, frame 1 otherwise.
#include "core/cached_text.hpp"
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct record final : entity {
    static constexpr std::string_view kind_name = "record";

    double inicio = 1; // the badge's own: still fading in
    double i = 0;      // opacity during the fade-in
    cached_text<1> digits_;

    record() { depth = depth::hud; }
    void draw(world& w, canvas& c) override;
    SKY_FIELDS(inicio, i)
};

} // namespace sky
