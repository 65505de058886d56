#pragma once
// The title backdrop: brings the slider, the large character and, on a
// first launch, the maker's splash, and takes them with it.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct fundo final : entity {
    static constexpr std::string_view kind_name = "fundo";

    fundo() { depth = depth::title_backdrop; }
    void create(world& w) override;
    void destroy(world& w) override;
};

} // namespace sky
