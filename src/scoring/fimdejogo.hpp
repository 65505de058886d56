#pragma once
// The game-over panel: counts the game into the XP, counts the score up with
// the record following it, shows the advert banner, and on a held press
// saves and restarts.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct fimdejogo final : entity {
    static constexpr std::string_view kind_name = "fimdejogo";
    static constexpr int delay_alarm = 0; // ends the wait before a hold counts

    double i = 0;     // count-up cadence: a point every third step
    double delay = 1; // 1 for the first 90 frames

    fimdejogo() { depth = depth::panel; }
    void create(world& w) override;
    void alarm(world& w, int index) override;
    void held(world& w, double x, double y) override;
    void step(world& w) override;
    void draw(world& w, canvas& c) override;
    void program_end(world& w) override;
    SKY_FIELDS(i, delay)

    // The program ends while a body still falls: keeps what the panel would
    // keep once it had come and counted, without making it (a save that
    // plays on must make no entities).
    static void keep_unlanded_game(world& w);

  private:
    static void count_step(world& w);
    // What leaving keeps once the count has run to its end.
    static void keep_counted_game(world& w);
    bool kept_ = false; // program_end has saved this game
};

} // namespace sky
