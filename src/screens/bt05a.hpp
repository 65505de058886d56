#pragma once
// The colour panel of the custom-colour switch: a finger held on it picks
// the colour shown under the finger; it closes two seconds after the last
// touch (an untouched panel stays open).
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct bt05a final : entity {
    static constexpr std::string_view kind_name = "bt05a";
    static constexpr bool may_read_pixels = true; // held reads the colour on screen
    static constexpr int close_alarm = 0;         // closes the panel when left alone

    double ccursorx = 0, ccursory = 0; // where the pick cursor is drawn

    bt05a() { depth = depth::menu; }
    void create(world& w) override;
    void held(world& w, double x, double y) override;
    void alarm(world& w, int index) override;
    void draw(world& w, canvas& c) override;
    SKY_FIELDS(ccursorx, ccursory)
};

} // namespace sky
