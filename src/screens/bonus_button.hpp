#pragma once
// The eleven bonus switches, bt01 to bt11. They differ only in their row of
// the grid table and in their press branch, so one template states them all;
// each instance is a kind of its own, named after its button.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"
#include "screens/bonus_table.hpp"

namespace sky {

// Shared reactions of a switch, by button number.
void bonus_button_create(world& w, entity& e, int n);
void bonus_button_destroy(world& w, int n);
void bonus_button_draw(world& w, canvas& c, const entity& e, int n);
// The press branch of button n: bonus_presses.cpp.
void bonus_press(world& w, entity& e, int n);
// Turns off what switch n cannot be combined with (bonus_exclusions);
// bonus_from_file for the menu's build in two-player mode.
void drop_excluded(world& w, int n);
// bt04's alarm that puts the record-reset light out.
inline constexpr int reset_light_alarm = 0;
void bonus_reset_alarm(world& w);

template <int N> struct bonus_button final : entity {
    static_assert(N >= 1 && N <= bonus_buttons, "buttons are bt01 to bt11");
    static constexpr std::string_view kind_name = bonus_cells[N].name;
    // bt05's press opens the colour panel, which a held finger reads at once.
    static constexpr bool may_read_pixels = N == 5;

    bonus_button() { depth = depth::menu; }
    void create(world& w) override { bonus_button_create(w, *this, N); }
    void destroy(world& w) override { bonus_button_destroy(w, N); }
    void press_image(world& w, double, double) override { bonus_press(w, *this, N); }
    void alarm(world& w, int index) override {
        if (N == 4 && index == reset_light_alarm) bonus_reset_alarm(w);
    }
    void draw(world& w, canvas& c) override { bonus_button_draw(w, c, *this, N); }
};

using bt01 = bonus_button<1>;
using bt02 = bonus_button<2>;
using bt03 = bonus_button<3>;
using bt04 = bonus_button<4>;
using bt05 = bonus_button<5>;
using bt06 = bonus_button<6>;
using bt07 = bonus_button<7>;
using bt08 = bonus_button<8>;
using bt09 = bonus_button<9>;
using bt10 = bonus_button<10>;
using bt11 = bonus_button<11>;

} // namespace sky
