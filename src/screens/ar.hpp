#pragma once
// The label that slides in from the right; the start press is taken only
// while it exists.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct ar final : entity {
    static constexpr std::string_view kind_name = "ar";

    ar() { depth = depth::title; }
    void create(world& w) override;
    void step(world& w) override;
    void draw(world& w, canvas& c) override;
};

} // namespace sky
