#pragma once
// A player's crash flash, drawn in its player's view only: spark for player
// one, sparkp2 for player two (effects/sparkp2.hpp).
#include <array>
#include <string_view>

#include "core/depths.hpp"
#include "effects/crash_flash.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

inline constexpr std::array<std::string_view, 2> spark_names{"spark", "sparkp2"};

template <int P> struct crash_spark final : entity {
    static_assert(P == 1 || P == 2, "one spark per player");
    static constexpr std::string_view kind_name = spark_names[P - 1];
    static constexpr std::string_view image_name = "spark";
    static constexpr int own_view = P - 1;

    double i = 1; // opacity, -0.1 a step
    double j = 1; // scale, +0.1 a step

    crash_spark() { depth = depth::spark; }
    void create(world& w) override { crash_flash::create(w, *this, i, j); }
    void step(world& w) override { crash_flash::step(w, *this, i, j); }
    void draw(world&, canvas& c) override { crash_flash::draw(c, *this, i, j); }
    SKY_FIELDS(i, j)
};

using spark = crash_spark<1>;

} // namespace sky
