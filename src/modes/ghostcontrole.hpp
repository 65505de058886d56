#pragma once
// Comes with the ghost run issue: for now only its existence is tested.
#include "platform/runtime/entity.hpp"

namespace sky {

struct ghostcontrole final : entity {
    static constexpr std::string_view kind_name = "ghostcontrole";
};

} // namespace sky
