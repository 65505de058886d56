#pragma once
// The bonus menu's grid: where each switch sits, which field it switches,
// and the XP that unlocks it (with the flag that lets its padlock break once
// per launch). Button n is row n of the table; row 0 is no button. Below it,
// which switches cannot be combined and how each one goes off.
#include <array>
#include <string_view>

#include "core/game_state.hpp"

namespace sky {

// How a switch goes off, by its own press or when a switch it cannot be
// combined with comes on.
enum class bonus_drop {
    plain,            // its field to 0
    two_player,       // bonusp2 to 0; the win counters kept, nothing written
    two_player_fully, // bonusp2, both win counters and both flap flags to 0,
                      // and "ponewinn", "ptwowinn", "bonus2pativv" written
    ghost_cleared,    // the ghost run cleared with it
    challenge,        // the five-minute record back to 1, the clock removed
    colours,          // back to white, the colour panel closed
};

struct bonus_cell {
    std::string_view name;
    double x, y;
    double game_state::*field; // the switch's state
    double threshold;          // XP that unlocks it; 0: never locked
    double game_state::*lock;  // the padlock may still break; nullptr: no padlock
    bonus_drop off;            // how its own press turns it off
};

inline constexpr int bonus_buttons = 11;

inline constexpr std::array<bonus_cell, bonus_buttons + 1> bonus_cells{{
    {"", 0, 0, nullptr, 0, nullptr, bonus_drop::plain},
    {"bt01", 60, 425, &game_state::bonusextralife, 0, nullptr, bonus_drop::plain},
    {"bt02", 150, 425, &game_state::bonus5minchallenge, 0, nullptr, bonus_drop::challenge},
    {"bt03", 240, 425, &game_state::soundonoff, 0, nullptr, bonus_drop::plain},
    {"bt04", 330, 425, &game_state::bonusreset, 0, nullptr, bonus_drop::plain},
    {"bt05", 420, 425, &game_state::bonusccolors, 15, &game_state::cad01, bonus_drop::colours},
    {"bt06", 60, 510, &game_state::bonustrajectories, 30, &game_state::cad02, bonus_drop::plain},
    {"bt07", 150, 510, &game_state::bonusghost, 45, &game_state::cad03, bonus_drop::ghost_cleared},
    {"bt08", 240, 510, &game_state::bonusmagicshield, 60, &game_state::cad04, bonus_drop::plain},
    {"bt09", 330, 510, &game_state::bonuscanomaior, 75, &game_state::cad05, bonus_drop::plain},
    {"bt10", 420, 510, &game_state::bonus2xpoints, 90, &game_state::cad06, bonus_drop::plain},
    {"bt11", 60, 595, &game_state::bonusp2, 0, nullptr, bonus_drop::two_player_fully},
}};

// Turning switch `on` on turns switch `off` off, when it is on, in the order
// of the rows, each with a refusal flash on its button unless said otherwise.
struct bonus_exclusion {
    int on, off;
    bonus_drop how;
    bool flash = true;
    bool click = false; // a click of its own, besides the press's
};

// The menu's build, when two-player mode comes back from the file: no press,
// so no flash. Not a button: row 0 of the grid.
inline constexpr int bonus_from_file = 0;

inline constexpr bonus_exclusion bonus_exclusions[] = {
    {1, 11, bonus_drop::two_player_fully},
    {1, 7, bonus_drop::plain},
    {2, 11, bonus_drop::two_player},
    {2, 7, bonus_drop::plain},
    {5, 11, bonus_drop::two_player_fully, true, true},
    {7, 11, bonus_drop::two_player_fully},
    {7, 10, bonus_drop::plain},
    {7, 8, bonus_drop::plain},
    {7, 1, bonus_drop::plain},
    {7, 2, bonus_drop::challenge},
    {7, 9, bonus_drop::plain},
    {8, 11, bonus_drop::two_player},
    {8, 7, bonus_drop::plain},
    {9, 7, bonus_drop::plain},
    {10, 11, bonus_drop::two_player},
    {10, 7, bonus_drop::plain},
    {11, 5, bonus_drop::colours, true, true},
    {11, 10, bonus_drop::plain},
    {11, 7, bonus_drop::ghost_cleared},
    {11, 1, bonus_drop::plain},
    {11, 8, bonus_drop::plain},
    {11, 2, bonus_drop::challenge},
    {bonus_from_file, 7, bonus_drop::plain, false},
    {bonus_from_file, 1, bonus_drop::plain, false},
};

// The menu stands this far below the play area's top; the rows lie at
// correcaoy + 170, + 255 and + 340.
inline constexpr double menu_correcaoy = 255;

} // namespace sky
