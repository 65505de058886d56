#pragma once
// The title logo: one frame after the screen starts it builds the title,
// then leaves a still copy, `logo_d`, in its place.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct logo final : entity {
    static constexpr std::string_view kind_name = "logo";
    static constexpr bool may_read_pixels = true; // it makes the menu
    static constexpr int build_alarm = 0;         // builds the title

    logo() { depth = depth::title; }
    void create(world& w) override;
    void alarm(world& w, int index) override;
    void destroy(world& w) override;
};

} // namespace sky
