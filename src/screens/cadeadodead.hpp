#pragma once
// A padlock breaking: it grows and fades out over the switch it unlocked.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct cadeadodead final : entity {
    static constexpr std::string_view kind_name = "cadeadodead";

    double i = 1; // scale
    double j = 1; // opacity

    cadeadodead() { depth = depth::menu_flash; }
    void create(world& w) override;
    void draw(world& w, canvas& c) override;
    SKY_FIELDS(i, j)
};

} // namespace sky
