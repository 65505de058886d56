#pragma once
// Comes with the split-screen issue: for now only its existence is tested.
#include "platform/runtime/entity.hpp"

namespace sky {

struct joystickp2 final : entity {
    static constexpr std::string_view kind_name = "joystickp2";
};

} // namespace sky
