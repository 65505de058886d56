#pragma once
// The five-minute clock: counts the flying time down from 9000 frames, shows
// it under the play, and at zero stops the game with the game-over panel.
// Everything happens in its draw, once per frame (the challenge never runs
// beside the split screen, so there is one view).
//
// The count itself lives in the game-wide `rframes`. The challenge switch
// makes a fresh clock (five minutes again, which also lifts the lock after a
// time-out); every later entry to the game screen puts a carried-over clock
// back while the challenge is on, which keeps `rframes` as it stands, so one
// challenge runs on over all its games.
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct relogiotik final : entity {
    static constexpr std::string_view kind_name = "relogiotik";

    double minutos = 0;  // whole minutes of the time shown
    double segundos = 0; // seconds term of the time shown: 0 or negative

    enum class start { fresh, carried_over };
    explicit relogiotik(start s = start::fresh) : start_(s) { depth = depth::hud; }
    void create(world& w) override;
    void draw(world& w, canvas& c) override;
    SKY_FIELDS(minutos, segundos)

  private:
    start start_;
};

} // namespace sky
