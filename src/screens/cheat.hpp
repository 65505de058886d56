#pragma once
// The hidden XP spot: a chain of seven links, cheat1 to cheat7, on one spot
// in the top-right corner of the game screen. A press on an armed link
// makes the next one; the seventh adds 1000 to the XP. It has no picture.
#include "platform/runtime/entity.hpp"

namespace sky {

inline constexpr int cheat_links = 7;
// The spot: the corner over the title's BETA ribbon, far from the switches
// and the start zone, and out of the way of play.
inline constexpr double cheat_x = 460, cheat_y = 20, cheat_half = 20;

void cheat_create(world& w, entity& e, int n);
// `armed` is the link's own field i.
void cheat_press(world& w, entity& e, int n, double armed, double px, double py);

inline constexpr std::string_view cheat_names[cheat_links + 1] = {
    "", "cheat1", "cheat2", "cheat3", "cheat4", "cheat5", "cheat6", "cheat7"};

// Arms a link two frames after it appears.
inline constexpr int cheat_arm_alarm = 0;

template <int N> struct cheat final : entity {
    static_assert(N >= 1 && N <= cheat_links, "the chain has seven links");
    static constexpr std::string_view kind_name = cheat_names[N];

    double i = 0; // 1 once armed, two frames after it appeared

    void create(world& w) override { cheat_create(w, *this, N); }
    void alarm(world&, int index) override {
        if (index == cheat_arm_alarm) i = 1;
    }
    void press(world& w, double px, double py) override { cheat_press(w, *this, N, i, px, py); }
    SKY_FIELDS(i)
};

using cheat1 = cheat<1>;
using cheat2 = cheat<2>;
using cheat3 = cheat<3>;
using cheat4 = cheat<4>;
using cheat5 = cheat<5>;
using cheat6 = cheat<6>;
using cheat7 = cheat<7>;

} // namespace sky
