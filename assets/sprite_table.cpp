#include "assets/sprite_table.hpp"

namespace sky {
namespace {

constexpr bool no_mask = false;
constexpr box none{};

// Columns: name, frame width, frame height, origin x, origin y, frames,
// anim_speed (frames per game frame; 0 = the code picks the frame),
// mask {left, top, right, bottom} from the frame's top-left, has_mask.
// Units are play-area units (the play area is 480 x 800).
constexpr sprite_info rows[] = {
    // --- the character: four layers sharing one origin, face up at angle 0 ---
    // 36 x 36 centred in the 44-wide round body: wings and tuft never count as a hit.
    {"zupoanim", 64, 64, 32, 32, 3, 0, {14, 14, 50, 50}, true},
    {"zupoanim_pele", 64, 64, 32, 32, 3, 0, none, no_mask},
    {"zupoanim_pelered", 64, 64, 32, 32, 3, 0, none, no_mask},
    {"zupoanim_pelegreen", 64, 64, 32, 32, 3, 0, none, no_mask},
    {"zupoanim_peleyellow", 64, 64, 32, 32, 3, 0, none, no_mask},
    {"zupoanim_peleblue", 64, 64, 32, 32, 3, 0, none, no_mask},
    {"tb", 64, 64, 32, 32, 4, 0, none, no_mask},
    {"tb_red", 64, 64, 32, 32, 4, 0, none, no_mask},
    {"tb_green", 64, 64, 32, 32, 4, 0, none, no_mask},
    {"tb_yellow", 64, 64, 32, 32, 4, 0, none, no_mask},
    {"tb_blue", 64, 64, 32, 32, 4, 0, none, no_mask},
    {"olhinho", 64, 64, 32, 32, 4, 0, none, no_mask},
    {"glow", 120, 120, 60, 60, 1, 0, none, no_mask},
    {"glow_red", 120, 120, 60, 60, 1, 0, none, no_mask},
    {"glow_green", 120, 120, 60, 60, 1, 0, none, no_mask},
    {"glow_yellow", 120, 120, 60, 60, 1, 0, none, no_mask},
    {"glow_blue", 120, 120, 60, 60, 1, 0, none, no_mask},
    // The box of the drawn rim (radius 36), so the countdown starts when the
    // bubble visibly meets a wall, not before.
    {"escudo", 80, 80, 40, 40, 1, 0, {4, 4, 76, 76}, true},
    {"eco", 64, 64, 32, 32, 1, 0, none, no_mask},
    // Invisible; the whole 16 x 16 sits on the gap centre, well inside the
    // wall's scoring frame, so the wall it was left on always overlaps it.
    {"bomb", 16, 16, 8, 8, 1, 0, {0, 0, 16, 16}, true},
    // Marks and particles collide with nothing in play; whole-frame boxes.
    {"rastro", 8, 8, 4, 4, 1, 0, {0, 0, 8, 8}, true},
    {"trajetoria", 64, 64, 32, 32, 4, 0.25, none, no_mask},

    // --- the ghost run ---
    // The flyer's own mask, so the ghost meets the walls exactly where its run did.
    {"ai", 64, 64, 32, 32, 3, 0, {14, 14, 50, 50}, true},
    {"rastroai", 8, 8, 4, 4, 1, 0, {0, 0, 8, 8}, true},
    {"rastroaicrit", 8, 8, 4, 4, 1, 0, {0, 0, 8, 8}, true},

    // --- course ---
    // Walls: the origin is the centre of the gap. The whole frame scores, so a
    // pass counts anywhere along the wall's column.
    {"cano", 88, 1700, 44, 850, 1, 0, {0, 0, 88, 1700}, true},
    {"cano2", 88, 1700, 44, 850, 1, 0, {0, 0, 88, 1700}, true},
    // Solid bodies of a cano: the column's width (x 6..82), not the capstone's,
    // so the capstone's outer 6 units forgive a graze; the 210 gap runs y 745..955.
    {"bcolisao1", 88, 1700, 44, 850, 1, 0, {6, 0, 82, 745}, true},
    {"bcolisao2", 88, 1700, 44, 850, 1, 0, {6, 955, 82, 1700}, true},
    // The same for cano2, whose wider gap of 290 runs y 705..995.
    {"bcolisao3", 88, 1700, 44, 850, 1, 0, {6, 0, 82, 705}, true},
    {"bcolisao4", 88, 1700, 44, 850, 1, 0, {6, 995, 82, 1700}, true},
    // Burst halves of a cano: their columns, as drawn, clear the bodies they touch.
    {"cup", 88, 850, 44, 850, 1, 0, {6, 0, 82, 745}, true},
    {"cdown", 88, 850, 44, 0, 1, 0, {6, 105, 82, 850}, true},
    // Tiles start 294 apart: 300 wide leaves a 6-unit overlap and never a hole;
    // the whole tile is floor, from its top edge at y 690 down.
    {"piso", 300, 110, 0, 0, 1, 0, {0, 0, 300, 110}, true},
    {"bg0", 480, 800, 0, 0, 1, 0, none, no_mask},
    {"bg1", 480, 800, 0, 0, 1, 0, none, no_mask},

    // --- effects ---
    {"spark", 64, 64, 32, 32, 1, 0, none, no_mask},
    // Whole-frame boxes: they only decide when a particle has left the screen.
    {"particle1", 12, 12, 6, 6, 1, 0, {0, 0, 12, 12}, true},
    {"particle2", 16, 16, 8, 8, 1, 0, {0, 0, 16, 16}, true},
    {"rachadurap1", 96, 28, 48, 14, 1, 0, none, no_mask},
    {"rachadurap2", 96, 28, 48, 14, 1, 0, none, no_mask},
    {"rachadura", 96, 28, 48, 14, 1, 0, none, no_mask},
    {"rachaduraauxp1", 120, 36, 60, 18, 1, 0, none, no_mask},
    {"rachaduraauxp2", 120, 36, 60, 18, 1, 0, none, no_mask},

    // --- title ---
    {"logo", 380, 100, 190, 50, 1, 0, none, no_mask},
    // The score's pill: its middle on the middle of the score's digits and shadow.
    {"logo_d", 154, 70, 74.5, 66.8, 1, 0, none, no_mask},
    // A match's win counter: drawn at the counter's place, the top of its
    // line, so that its letters (y 56..108 below it) sit in the middle.
    {"pvp_counter", 208, 70, 104, 3, 1, 0, none, no_mask},
    {"fundo", 480, 800, 0, 0, 1, 0, none, no_mask},
    {"fundoslider", 200, 120, 100, 60, 1, 0, none, no_mask},
    {"fundo_mossworks", 230, 240, 115, 120, 1, 0, none, no_mask},
    {"mossworks", 200, 40, 100, 20, 1, 0, none, no_mask},
    // The large character: every layer shares the origin so they stack.
    {"bigzupo0", 180, 36, 90, 18, 1, 0, none, no_mask},
    {"bigzupo1", 220, 260, 110, 130, 1, 0, none, no_mask},
    {"bigzupo2", 220, 260, 110, 130, 1, 0, none, no_mask},
    {"bigzupo2red", 220, 260, 110, 130, 1, 0, none, no_mask},
    {"bigzupo2green", 220, 260, 110, 130, 1, 0, none, no_mask},
    {"bigzupo2yellow", 220, 260, 110, 130, 1, 0, none, no_mask},
    {"bigzupo2blue", 220, 260, 110, 130, 1, 0, none, no_mask},
    {"bigzupo3", 220, 260, 110, 130, 4, 0, none, no_mask},
    {"bigzupo4", 220, 260, 110, 130, 1, 0, none, no_mask},
    {"bigzupo4red", 220, 260, 110, 130, 1, 0, none, no_mask},
    {"bigzupo4green", 220, 260, 110, 130, 1, 0, none, no_mask},
    {"bigzupo4yellow", 220, 260, 110, 130, 1, 0, none, no_mask},
    {"bigzupo4blue", 220, 260, 110, 130, 1, 0, none, no_mask},
    {"ombro", 220, 260, 110, 130, 1, 0, none, no_mask},
    // Never shown; its running frame (8 frames at 0.25) paces the ring's pulse.
    {"bigzupo", 220, 260, 110, 130, 8, 0.25, none, no_mask},
    {"selecao", 84, 84, 42, 42, 4, 0, none, no_mask},
    {"beta", 90, 90, 90, 0, 1, 0, none, no_mask},
    // taphere shows the reticle's frame, so these 2 frames at 0.1 make it blink.
    // Small: it turns about (240, 400), inside the sound switch's tile, and
    // doubled and turned it must stay within that tile.
    {"mira", 7, 7, 3.5, 3.5, 2, 0.1, none, no_mask},
    // Under the XP line and the win counters, whose tops are the points given.
    {"xp_plate", 84, 22, 42, 2, 1, 0, none, no_mask},
    {"pvp_plate", 88, 34, 44, 3.5, 1, 0, none, no_mask},
    {"taphere", 260, 70, 130, 35, 2, 0, none, no_mask},
    {"ar", 130, 36, 65, 18, 1, 0, none, no_mask},
    {"htp", 200, 36, 100, 18, 1, 0, none, no_mask},
    {"howto", 60, 60, 30, 30, 2, 0, none, no_mask},
    // The notice stands in the band of the HOW TO PLAY pill; its picture hangs
    // 39 units under its place, centred, between the pill and the bottom edge.
    {"direitos", 130, 16, 65, -39, 1, 0, none, no_mask},
    {"direitos_d", 130, 16, 65, -39, 1, 0, none, no_mask},

    // --- HUD and game over ---
    {"record", 96, 96, 48, 48, 2, 0, none, no_mask},
    {"relogio", 28, 28, 14, 14, 1, 0, none, no_mask},
    {"fimdejogo", 400, 420, 200, 210, 1, 0, none, no_mask},
    {"gameoverc", 40, 40, 20, 20, 1, 0, none, no_mask},
    // Drawn at (240, 385): its tabs sit on the middle of the BEST row, y 378.3.
    {"best5min", 200, 60, 100, 36.7, 1, 0, none, no_mask},

    // --- bonus menu ---
    // A switch's press area is its whole 72 x 72 frame: the cells are 90
    // apart, so 18 units between areas, and the third row ends at y 631,
    // clear of the start zone from y 640.
    {"bt01", 72, 72, 36, 36, 1, 0, {0, 0, 72, 72}, true},
    {"bt02", 72, 72, 36, 36, 1, 0, {0, 0, 72, 72}, true},
    {"bt03", 72, 72, 36, 36, 1, 0, {0, 0, 72, 72}, true},
    {"bt04", 72, 72, 36, 36, 1, 0, {0, 0, 72, 72}, true},
    {"bt05", 72, 72, 36, 36, 1, 0, {0, 0, 72, 72}, true},
    {"bt06", 72, 72, 36, 36, 1, 0, {0, 0, 72, 72}, true},
    {"bt07", 72, 72, 36, 36, 1, 0, {0, 0, 72, 72}, true},
    {"bt08", 72, 72, 36, 36, 1, 0, {0, 0, 72, 72}, true},
    {"bt09", 72, 72, 36, 36, 1, 0, {0, 0, 72, 72}, true},
    {"bt10", 72, 72, 36, 36, 1, 0, {0, 0, 72, 72}, true},
    {"bt11", 72, 72, 36, 36, 1, 0, {0, 0, 72, 72}, true},
    {"tampa", 72, 72, 36, 36, 1, 0, none, no_mask},
    {"cadeado", 72, 72, 36, 36, 1, 0, none, no_mask},
    {"cadeadodead", 72, 72, 36, 36, 1, 0, none, no_mask},
    {"nooo", 72, 72, 36, 36, 1, 0, none, no_mask},
    {"bt_neutro", 72, 72, 36, 36, 1, 0, none, no_mask},
    {"btstart", 64, 64, 32, 32, 1, 0, none, no_mask},
    // The colour panel: the whole palette picks.
    {"bt05a", 200, 140, 100, 70, 1, 0, {0, 0, 200, 140}, true},
    {"bt05a_cursor", 28, 28, 14, 14, 1, 0, none, no_mask},

    // --- a match: the touch pads (a touch within 120 of the centre flaps;
    // the drawn rim is 94 round, so the reach is a little more than it shows) ---
    {"joystickp1", 200, 200, 100, 100, 1, 0, none, no_mask},
    {"joystickp2", 200, 200, 100, 100, 1, 0, none, no_mask},
    // Under the result text, whose top is the point given: the plate's middle
    // lies 38 below it, the middle of the score font's line.
    {"resultadospvp", 300, 90, 150, 7, 3, 0, none, no_mask},
};

} // namespace

std::span<const sprite_info> sprite_rows() {
    return rows;
}

} // namespace sky
