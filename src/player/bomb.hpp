#pragma once
// A marker the spinning body leaves on a normal wall; walls that overlap one
// burst once the return begins. It never moves and has no reactions.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct bomb final : entity {
    static constexpr std::string_view kind_name = "bomb";

    bomb() { depth = depth::bomb; }
};

} // namespace sky
