#pragma once
// Comes with the bonus menu issue: for now only its existence is tested.
#include "platform/runtime/entity.hpp"

namespace sky {

struct menu final : entity {
    static constexpr std::string_view kind_name = "menu";
};

} // namespace sky
