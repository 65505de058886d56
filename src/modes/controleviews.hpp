#pragma once
// Comes with the split-screen issue: for now only its existence is tested.
#include "platform/runtime/entity.hpp"

namespace sky {

struct controleviews final : entity {
    static constexpr std::string_view kind_name = "controleviews";
};

} // namespace sky
