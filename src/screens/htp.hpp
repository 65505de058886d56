#pragma once
// The label that slides in from the left.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct htp final : entity {
    static constexpr std::string_view kind_name = "htp";

    htp() { depth = depth::title; }
    void create(world& w) override;
};

} // namespace sky
