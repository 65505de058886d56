#pragma once
// The bonus menu's grid: where each switch sits, which field it switches,
// and the XP that unlocks it (with the flag that lets its padlock break once
// per launch). Button n is row n of the table; row 0 is no button.
#include <array>
#include <string_view>

#include "core/game_state.hpp"

namespace sky {

struct bonus_cell {
    std::string_view name;
    double x, y;
    double game_state::*field; // the switch's state
    double threshold;          // XP that unlocks it; 0: never locked
    double game_state::*lock;  // the padlock may still break; nullptr: no padlock
};

inline constexpr int bonus_buttons = 11;

inline constexpr std::array<bonus_cell, bonus_buttons + 1> bonus_cells{{
    {"", 0, 0, nullptr, 0, nullptr},
    {"bt01", 60, 425, &game_state::bonusextralife, 0, nullptr},
    {"bt02", 150, 425, &game_state::bonus5minchallenge, 0, nullptr},
    {"bt03", 240, 425, &game_state::soundonoff, 0, nullptr},
    {"bt04", 330, 425, &game_state::bonusreset, 0, nullptr},
    {"bt05", 420, 425, &game_state::bonusccolors, 15, &game_state::cad01},
    {"bt06", 60, 510, &game_state::bonustrajectories, 30, &game_state::cad02},
    {"bt07", 150, 510, &game_state::bonusghost, 45, &game_state::cad03},
    {"bt08", 240, 510, &game_state::bonusmagicshield, 60, &game_state::cad04},
    {"bt09", 330, 510, &game_state::bonuscanomaior, 75, &game_state::cad05},
    {"bt10", 420, 510, &game_state::bonus2xpoints, 90, &game_state::cad06},
    {"bt11", 60, 595, &game_state::bonusp2, 0, nullptr},
}};

// The menu stands this far below the play area's top; the rows lie at
// correcaoy + 170, + 255 and + 340.
inline constexpr double menu_correcaoy = 255;

} // namespace sky
