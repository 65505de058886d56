#pragma once
// Comes with the colour picker issue: for now only its existence is tested.
#include "platform/runtime/entity.hpp"

namespace sky {

struct bt05a final : entity {
    static constexpr std::string_view kind_name = "bt05a";
};

} // namespace sky
