#include "screens/bigzupo.hpp"

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/game_state.hpp"
#include "core/number_text.hpp"
#include "core/palette.hpp"
#include "platform/runtime/canvas.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "screens/bt05a.hpp"
#include "screens/clock_text.hpp"
#include "screens/fundo_mossworks.hpp"

namespace sky {

namespace {

struct cell {
    double x, y;
};

// What the description line says for each bonus button, and where that
// button sits in the menu's grid (the selection ring goes there).
constexpr std::array<std::string_view, 12> descriptions{
    "SKYZUPO - MOSSWORKS -  v.1.0.21",
    "EXTRA LIFE EVERY NEW RECORD",
    "5 MINUTES CHALLENGE",
    "SOUND ON / OFF",
    "RESET TECORDS",
    "CUSTOMIZE COLORS",
    "DISPLAY TRAJECTORIES",
    "PLAYER VS GHOST",
    "MAGIC SHIELD",
    "MORE SPACE BETWEEN WALLS",
    "DOUBLE POINTS BEFORE RECORD",
    "PLAYER VS PLAYER",
};
constexpr std::array<cell, 12> button_cells{{
    {0, 0}, // no button
    {60, 425},
    {150, 425},
    {240, 425},
    {330, 425},
    {420, 425},
    {60, 510},
    {150, 510},
    {240, 510},
    {330, 510},
    {420, 510},
    {60, 595},
}};
constexpr int bt11 = 11;

int description_index(double descricao) {
    const double d = std::round(descricao);
    return d < 0 ? 0 : d > 11 ? 11 : static_cast<int>(d);
}

struct big_palette {
    std::string_view colour_layer;
    double colour_alpha;
    std::string_view top_layer;
};
constexpr std::array<big_palette, palette_count> big_palettes{{
    {"bigzupo2", 0.8, "bigzupo4"},
    {"bigzupo2red", 0.8, "bigzupo4red"},
    {"bigzupo2green", 0.8, "bigzupo4green"},
    {"bigzupo2yellow", 0.8, "bigzupo4yellow"},
    {"bigzupo2blue", 0.6, "bigzupo4blue"},
}};

// One text of several lines, one line per part, in one allocation.
std::string lines(std::initializer_list<std::string_view> parts) {
    std::size_t size = parts.size();
    for (std::string_view p : parts)
        size += p.size();
    std::string out;
    out.reserve(size);
    for (const std::string_view& p : parts) {
        if (&p != parts.begin()) out += '\n';
        out += p;
    }
    return out;
}

} // namespace

void bigzupo::create(world&) {
    set_alarm(blink_alarm, 60);
}

void bigzupo::alarm(world&, int index) {
    if (index == blink_alarm) decremento = 1; // a blink begins
}

// Any press brings the selection ring back for about 50 draws.
void bigzupo::press(world&, double, double) {
    iselecao = 0.5;
}

// In this order: the drawing state each part leaves is the next one's.
void bigzupo::draw(world& w, canvas& c) {
    draw_menu_line(w, c);
    draw_character(w, c);
    draw_statistics(w, c);
}

// The description of the button last pressed, and the selection ring on that
// button while the ring timer runs.
void bigzupo::draw_menu_line(world& w, canvas& c) {
    const game_state& g = gs(w);
    if (eq(iselecao, 0.5)) ndselecao = 0;
    iselecao -= 0.01;
    if (le(iselecao, 0)) {
        ndselecao = 1;
        iselecao = 0;
    }

    const int d = description_index(g.descricao);
    c.set_colour(white);
    c.set_font(font_id::xp);
    c.set_halign(halign::center);
    c.set_valign(valign::top);
    c.text(240, 356, descriptions[static_cast<std::size_t>(d)]);
    const int ring_on = d != 0 ? d : truthy(g.bonusp2) ? bt11 : 0;
    if (ring_on != 0 && eq(ndselecao, 0)) {
        const cell at = button_cells[static_cast<std::size_t>(ring_on)];
        c.image("selecao", image_index / 2, at.x, at.y);
    }
}

// The character in layers, its palette, its blink and the shoulder over them.
void bigzupo::draw_character(world& w, canvas& c) {
    const game_state& g = gs(w);
    c.image("beta", 0, 480, 0);
    c.image("bigzupo0", 0, x - 20, y + 110);
    c.image("bigzupo1", 0, x, y);
    c.image("bigzupo2", 0, x, y);
    c.image("bigzupo3", iolho, x, y);
    if (truthy(g.bonusccolors)) {
        const rgb custom = make_rgb(g.cred, g.cgreen, g.cblue);
        c.image("bigzupo2", 0, x, y, {.tint = custom, .alpha = 0.8});
        c.image("bigzupo4", 0, x, y);
        c.image("bigzupo4", 0, x, y, {.tint = custom, .alpha = 0.8});
    } else {
        const big_palette& bp = big_palettes[palette_slot(g.cor)];
        c.image(bp.colour_layer, 0, x, y, {.alpha = bp.colour_alpha});
        c.image(bp.top_layer, 0, x, y);
    }

    // The blink: eye frames 1, 2, 3, then open for 90 to 150 frames.
    if (truthy(decremento)) {
        iolho += 1;
        if (gt(iolho, 3)) {
            iolho = 0;
            decremento = 0;
            set_alarm(blink_alarm, 90 + w.random().irandom(60));
        }
    }

    c.image("ombro", 0, x, y);
}

// The statistics panel, hidden under the splash and the colour panel.
void bigzupo::draw_statistics(world& w, canvas& c) {
    const game_state& g = gs(w);
    if (w.exists<fundo_mossworks>() || w.exists<bt05a>()) return;
    c.set_font(font_id::xp);
    c.set_halign(halign::center);
    c.set_valign(valign::top);
    c.set_colour(white);
    const double mode = truthy(g.bonus5minchallenge) ? 1 : truthy(g.bonusp2) ? 2 : 0;
    const std::string& text =
        statistics_.get({mode, g.devicerecord, g.recorde, g.timesplayed}, [&] {
            const std::string device = number_text(g.devicerecord);
            const std::string xp = number_text(g.timesplayed);
            if (mode == 1)
                return lines({"DEVICE RECORD:", device, "", "ACTUAL RECORD:", "", "",
                              "PLAYER XP:", xp, "", "5 MIN CHALLENGE:"});
            if (mode == 2)
                return lines({"DEVICE RECORD:", device, "",
                              "ACTUAL RECORD:", number_text(g.recorde), "", "PLAYER XP:", xp, "",
                              "PVP:", "P1         vs         P2"});
            return lines({"DEVICE RECORD:", device, "", "ACTUAL RECORD:", number_text(g.recorde),
                          "", "PLAYER XP:", xp});
        });
    if (mode == 1) {
        c.text(360, 130, text);
        c.set_colour(yellow);
        // Over the fifth line, the empty one under "ACTUAL RECORD:".
        c.text(360, 130, highlights_.get({mode, g.recorde5min, 0}, [&] {
            return lines({"", "", "", "", number_text(g.recorde5min) + " (5min)"});
        }));
        if (eq(g.clickinicial, 1) && eq(g.inicio, 1)) {
            if (ge(g.rframes, 0)) clock_fields(g.rframes, minutos, segundos);
            c.set_colour(yellow);
            c.set_font(font_id::xp);
            c.text(360, 305, clock_text(minutos, segundos));
        }
    } else if (mode == 2) {
        c.text(360, 120, text);
        c.set_colour(yellow);
        c.text(360, 308, highlights_.get({mode, g.player1vitorias, g.player2vitorias}, [&] {
            return number_text(g.player1vitorias) + std::string(23, ' ') +
                   number_text(g.player2vitorias);
        }));
    } else {
        c.text(360, 160, text);
    }
}

} // namespace sky
