#pragma once
// The split-screen controller of a match: it places the two touch pads,
// asks both players' first flaps, turns the views on, draws the win counters
// and the dividers, and lets held keys nudge view 1.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct controleviews final : entity {
    static constexpr std::string_view kind_name = "controleviews";

    controleviews() { depth = depth::match; }
    void create(world& w) override;
    void key_held(world& w, key k) override;
    void button_press(world& w, int player) override;
    void draw(world& w, canvas& c) override;
};

} // namespace sky
