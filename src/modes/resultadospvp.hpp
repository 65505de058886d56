#pragma once
// Comes with the split-screen issue: for now only its existence is tested.
#include "platform/runtime/entity.hpp"

namespace sky {

struct resultadospvp final : entity {
    static constexpr std::string_view kind_name = "resultadospvp";
};

} // namespace sky
