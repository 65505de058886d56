#pragma once
// An anchor that sits on the first player's current body. Every flyer makes
// one and none goes away before the screen restarts.
#include "platform/runtime/entity.hpp"

namespace sky {

struct dummyp1 final : entity {
    static constexpr std::string_view kind_name = "dummyp1";

    void end_step(world& w) override;
};

} // namespace sky
