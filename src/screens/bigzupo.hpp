#pragma once
// The large character of the title, in the player's palette, with the
// description line, the selection ring and the statistics panel.
#include "core/cached_text.hpp"
#include "core/depths.hpp"
#include "platform/runtime/entity.hpp"

namespace sky {

struct bigzupo final : entity {
    static constexpr std::string_view kind_name = "bigzupo";
    static constexpr int blink_alarm = 0; // starts the next blink

    double iolho = 0;      // eye frame
    double decremento = 0; // a blink is under way
    double iselecao = 0.5; // ring timer
    double ndselecao = 0;  // ring hidden
    double minutos = 0;    // challenge clock
    double segundos = 0;   // challenge clock
    // The statistics panel's texts, by mode: the white lines, the yellow ones.
    cached_text<4> statistics_;
    cached_text<3> highlights_;

    bigzupo() { depth = depth::title; }
    void create(world& w) override;
    void alarm(world& w, int index) override;
    void press(world& w, double x, double y) override;
    void draw(world& w, canvas& c) override;
    void draw_menu_line(world& w, canvas& c);
    void draw_character(world& w, canvas& c);
    void draw_statistics(world& w, canvas& c);
    SKY_FIELDS(iolho, decremento, iselecao, ndselecao, minutos, segundos)
};

} // namespace sky
