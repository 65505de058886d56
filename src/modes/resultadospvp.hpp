#pragma once
// The result of a match, made by the game-over panel: one frame later it
// counts the win; it dims the loser's view and names the winner, or shows a
// draw in both views.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct resultadospvp final : entity {
    static constexpr std::string_view kind_name = "resultadospvp";
    static constexpr int result_alarm = 0;      // counts the win a frame after the crash
    static constexpr double see_through = 0.35; // the plate's opacity over the winner

    resultadospvp() { depth = depth::match; }
    void create(world& w) override;
    void alarm(world& w, int index) override;
    void draw(world& w, canvas& c) override;
    // Counts the win now if the alarm has not yet: a quit in the result's
    // first frame must not save the counters without it. A save that plays
    // on puts the counters back afterwards: the alarm counts it again then.
    void settle(world& w);
    // The win itself, from which bodies lie dead: also for a game that ends
    // before any panel or result exists (the program ends mid-fall).
    static void count_win(world& w);

  private:
    bool counted_ = false;
};

} // namespace sky
