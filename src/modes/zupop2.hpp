#pragma once
// Comes with the two-player issue: for now only its existence is tested.
#include "platform/runtime/entity.hpp"

namespace sky {

struct zupop2 final : entity {
    static constexpr std::string_view kind_name = "zupop2";
};

} // namespace sky
