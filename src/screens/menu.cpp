#include "screens/menu.hpp"

#include "core/destroy_all.hpp"
#include "core/game_state.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "screens/bonus_button.hpp"
#include "screens/bt_neutro.hpp"
#include "screens/btstart.hpp"

namespace sky {

namespace {

template <int N> void place(world& w, double correcaoy) {
    const bonus_cell& c = bonus_cells[N];
    w.create<bonus_button<N>>(c.x, correcaoy + (c.y - menu_correcaoy));
}

template <int... N> void place_all(world& w, double correcaoy, std::integer_sequence<int, N...>) {
    (place<N + 1>(w, correcaoy), ...);
}

constexpr double empty_cells_x[] = {150, 240, 330, 420};

template <int... N> void remove_all(world& w, std::integer_sequence<int, N...>) {
    (destroy_all<bonus_button<N + 1>>(w), ...);
}

} // namespace

void menu::create(world& w) {
    correcaoy = menu_correcaoy;
    // bt01 to bt10 along the first two rows, bt11 first in the third.
    place_all(w, correcaoy, std::make_integer_sequence<int, bonus_buttons>{});
    for (double ex : empty_cells_x)
        w.create<bt_neutro>(ex, correcaoy + 340);
    w.create<btstart>(btstart_x, btstart_y);
    // Start-up brings two-player mode back from the file with the spare life
    // on; the two do not combine, nor does the ghost.
    if (eq(gs(w).bonusp2, 1)) drop_excluded(w, bonus_from_file);
}

void menu::destroy(world& w) {
    remove_all(w, std::make_integer_sequence<int, bonus_buttons>{});
    destroy_all<bt_neutro>(w);
    destroy_all<btstart>(w);
}

} // namespace sky
