#pragma once
// The hint that fades in over 10 draws and stays.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct howto final : entity {
    static constexpr std::string_view kind_name = "howto";

    double i = 0; // opacity

    howto() { depth = depth::title; }
    void draw(world& w, canvas& c) override;
    SKY_FIELDS(i)
};

} // namespace sky
