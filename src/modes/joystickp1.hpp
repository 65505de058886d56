#pragma once
// Comes with the split-screen issue: for now only its existence is tested.
#include "platform/runtime/entity.hpp"

namespace sky {

struct joystickp1 final : entity {
    static constexpr std::string_view kind_name = "joystickp1";
};

} // namespace sky
