#pragma once
// An empty cell of the bonus grid; it only shows its image.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct bt_neutro final : entity {
    static constexpr std::string_view kind_name = "bt_neutro";

    bt_neutro() { depth = depth::menu; }
};

} // namespace sky
