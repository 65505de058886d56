#pragma once
// The floor crack where player 1's dead body landed, drawn in view 0 only,
// with the crack overlay on top. It stays until the screen restarts.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct rachadurap1 final : entity {
    static constexpr std::string_view kind_name = "rachadurap1";

    rachadurap1() { depth = depth::crack; }
    void create(world& w) override;
    void draw(world& w, canvas& c) override;
};

} // namespace sky
