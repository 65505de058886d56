#pragma once
// The logo left in place once the title is built. Its image is the pill
// behind the score, so it shows only where a score is drawn: a match draws
// none, and its win counters bring pills of their own.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct logo_d final : entity {
    static constexpr std::string_view kind_name = "logo_d";

    logo_d() { depth = depth::hud_back; }
    void draw(world& w, canvas& c) override;
};

} // namespace sky
