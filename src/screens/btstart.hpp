#pragma once
// The start button over the start zone; the waiting character takes the
// press itself, so this only shows where to tap.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

// In the start zone, clear of every switch: where a controller's button taps.
inline constexpr double btstart_x = 240, btstart_y = 715;

struct btstart final : entity {
    static constexpr std::string_view kind_name = "btstart";

    btstart() { depth = depth::menu; }
};

} // namespace sky
