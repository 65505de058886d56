#pragma once
// An anchor that sits on the second player's current body.
#include "platform/runtime/entity.hpp"

namespace sky {

struct dummyp2 final : entity {
    static constexpr std::string_view kind_name = "dummyp2";

    void end_step(world& w) override;
};

} // namespace sky
