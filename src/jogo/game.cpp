#include "jogo/game.hpp"

#include "assets/sprite_table.hpp"
#include "core/record_file.hpp"
#include "jogo/collisions.hpp"
#include "jogo/controle.hpp"
#include "modes/relogiotik.hpp"
#include "modes/split_screen.hpp"
#include "platform/runtime/numeric.hpp"
#include "screens/btstart.hpp"
#include "screens/cheat.hpp"

namespace sky {

namespace {
// Two quick taps must arrive as two ordinary presses. The desktop and the
// headless backend have no double-tap gesture, so there is nothing to turn
// off; a touch platform that has one switches it off here.
void turn_off_double_tap(world&) {}
} // namespace

void skyzupo_hooks::start_up(world& w) {
    // A fresh record gives every field its start-up value (the member
    // initialisers, in the order of the record).
    gs(w) = game_state{};
    turn_off_double_tap(w);
    load_record_file(w);
}

void skyzupo_hooks::enter_screen(world& w) {
    // The screen's views, its entities, then its own start script.
    lay_out_views(w.views());
    w.create<controle>(0, 0);
    w.create<cheat1>(cheat_x, cheat_y);
    // One five-minute challenge runs over many games: its clock comes back
    // with the screen and carries the time left.
    if (truthy(gs(w).bonus5minchallenge))
        w.create<relogiotik>(0, 0, relogiotik::start::carried_over);
    w.random().reseed_from_clock();
}

game_world::game_world(services svc, rng random)
    : sprites_(sprite_rows()), world_(sprites_, svc, std::make_unique<game_state>(), &hooks_,
                                      std::move(random), &game_collisions()) {
    // A controller's button is a tap on the start button: it starts a game
    // from the title, and anywhere else a tap does what any tap does.
    world_.set_pad_point(btstart_x, btstart_y);
}

} // namespace sky
