#pragma once
// The touch pads of a match, one per player: joystickp1 sets `pulap1` and is
// seen in view 0, joystickp2 sets `pulap2` and is seen in view 1. Both test
// every touch point, in the frame it goes down, from two frames after they
// are made; they go when the match is decided.
#include <array>
#include <string_view>

#include "core/depths.hpp"
#include "core/game_state.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

inline constexpr std::array<std::string_view, 2> pad_names{"joystickp1", "joystickp2"};
inline constexpr double pad_reach = 120;     // a touch this close to the pad flaps
inline constexpr double pad_below_top = 460; // the pad's place below its view's top

// The shared reactions; `flag` is the player's flap flag.
namespace pad {
void step(world& w, entity& pad, double ativa, double& flag);
void draw(world& w, canvas& c, entity& pad);
} // namespace pad

template <int P> struct joystick final : entity {
    static_assert(P == 1 || P == 2, "one pad per player");
    static constexpr std::string_view kind_name = pad_names[P - 1];
    static constexpr int own_view = P - 1;
    static constexpr int ready_alarm = 0; // the pad takes touches from then on

    double ativa = 0; // 1 once the pad takes touches

    joystick() { depth = depth::pads; }
    void create(world&) override {
        ativa = 0;
        set_alarm(ready_alarm, 2);
    }
    void alarm(world&, int index) override {
        if (index == ready_alarm) ativa = 1;
    }
    void step(world& w) override {
        game_state& g = gs(w);
        pad::step(w, *this, ativa, P == 1 ? g.pulap1 : g.pulap2);
    }
    void draw(world& w, canvas& c) override { pad::draw(w, c, *this); }
    SKY_FIELDS(ativa)
};

using joystickp1 = joystick<1>;
using joystickp2 = joystick<2>;

} // namespace sky
