#pragma once
// The match-over marker: the first spark of a game screen leaves one. While it
// exists no flap flag is obeyed and the pads ignore touches. No reactions.
#include "platform/runtime/entity.hpp"

namespace sky {

struct acaboupvp final : entity {
    static constexpr std::string_view kind_name = "acaboupvp";
};

} // namespace sky
