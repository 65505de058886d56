#pragma once
// Comes with the bonus menu issue: for now only its existence is tested.
#include "platform/runtime/entity.hpp"

namespace sky {

struct cadeadodead final : entity {
    static constexpr std::string_view kind_name = "cadeadodead";
};

} // namespace sky
