#pragma once
// The bonus menu: it builds the grid of switches on the title and takes
// it away with itself at the start press.
#include "platform/runtime/entity.hpp"

namespace sky {

struct menu final : entity {
    static constexpr std::string_view kind_name = "menu";
    static constexpr bool may_read_pixels = true; // it makes bt05

    double correcaoy = 255; // the grid's rows lie 170, 255 and 340 below this

    void create(world& w) override;
    void destroy(world& w) override;
    SKY_FIELDS(correcaoy)
};

} // namespace sky
