#include "core/game.hpp"

#include "assets/sprite_table.hpp"
#include "core/record_file.hpp"

namespace sky {

void skyzupo_hooks::start_up(world& w) {
    gs(w) = game_state{};
    load_record_file(w);
}

void skyzupo_hooks::enter_screen(world& w) {
    // The screen's own start script reseeds from the clock.
    w.random().reseed_from_clock();
}

game_world::game_world(services svc, rng random)
    : sprites_(sprite_rows()),
      world_(sprites_, svc, std::make_unique<game_state>(), &hooks_, std::move(random)) {}

} // namespace sky
