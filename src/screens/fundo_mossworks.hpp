#pragma once
// The maker's splash over the title: opaque for 10 draws, then fades out.
// Its removal records that it has been seen.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct fundo_mossworks final : entity {
    static constexpr std::string_view kind_name = "fundo_mossworks";

    double i = 1.1; // opacity; above 1 shows opaque

    fundo_mossworks() { depth = depth::splash; }
    void draw(world& w, canvas& c) override;
    void destroy(world& w) override;
    SKY_FIELDS(i)
};

} // namespace sky
