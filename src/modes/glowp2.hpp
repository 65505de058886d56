#pragma once
// Comes with the two-player issue: for now only its existence is tested.
#include "platform/runtime/entity.hpp"

namespace sky {

struct glowp2 final : entity {
    static constexpr std::string_view kind_name = "glowp2";
};

} // namespace sky
