#pragma once
// The floor crack where player 2's dead body landed, drawn in view 1 only,
// with the crack overlay on top. It stays until the screen restarts.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct rachadurap2 final : entity {
    static constexpr std::string_view kind_name = "rachadurap2";

    rachadurap2() { depth = depth::crack; }
    void create(world& w) override;
    void draw(world& w, canvas& c) override;
};

} // namespace sky
