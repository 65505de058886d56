#pragma once
// The rights notice with the maker's name; any press takes it away and
// leaves a fading copy, `direitos_d`.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct direitos final : entity {
    static constexpr std::string_view kind_name = "direitos";

    direitos() { depth = depth::notice; }
    void press(world& w, double x, double y) override;
    void destroy(world& w) override;
    void draw(world& w, canvas& c) override;
};

} // namespace sky
