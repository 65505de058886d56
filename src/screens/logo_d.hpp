#pragma once
// The logo left in place once the title is built; it has no reactions. Its
// image is the pill behind the score.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct logo_d final : entity {
    static constexpr std::string_view kind_name = "logo_d";

    logo_d() { depth = depth::hud_back; }
};

} // namespace sky
