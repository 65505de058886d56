#pragma once
// The still backdrop of the title; it goes as soon as the world moves.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct bg0 final : entity {
    static constexpr std::string_view kind_name = "bg0";

    bg0() { depth = depth::backdrop; }
    void step(world& w) override;
};

} // namespace sky
