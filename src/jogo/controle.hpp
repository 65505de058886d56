#pragma once
// The play controller: resets each game, builds the first entities of the
// title and of play, sends a wall every 50 moving frames, carries the keys
// and draws the score.
#include "core/cached_text.hpp"
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct controle final : entity {
    static constexpr std::string_view kind_name = "controle";

    double varposparede = 0; // y of the wall being sent: it places the gap
    double auxbonus9 = 0;    // the wide-gap coin
    cached_text<1> score_;

    controle() { depth = depth::hud; }
    void create(world& w) override;
    void step(world& w) override;
    void key_press(world& w, key k) override;
    void draw(world& w, canvas& c) override;
    SKY_FIELDS(varposparede, auxbonus9)
};

} // namespace sky
