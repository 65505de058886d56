/*
 * Paints a body as a stack of images at one point and turn, each later call over the earlier ones,
 * taking colours and the eye frame from the shared game state. Flyers go through the same stack
 * after their marker, while glows choose their colour separately by the same rule. The back
 * layer's frame lives with the caller: start_back_frames sets it going, and next_back_frame
 * advances it from the body's alarm.
 */
#include "player/body_draw.hpp"

#include <array>
#include <string_view>

#include "core/game_state.hpp"
#include "core/palette.hpp"
#include "platform/runtime/numeric.hpp"

namespace sky {

namespace {

// Image names for one palette number. The glow names in draw_glow follow the same order, so a new
// colour needs an entry in both; a missing one compiles as an empty name.
struct palette {
    std::string_view skin;
    std::string_view back;
};

// Palette 0 is the plain white character; 1 to 4 red, green, yellow, blue.
constexpr std::array<palette, palette_count> palettes{{
    {"zupoanim_pele", "tb"},
    {"zupoanim_pelered", "tb_red"},
    {"zupoanim_pelegreen", "tb_green"},
    {"zupoanim_peleyellow", "tb_yellow"},
    {"zupoanim_peleblue", "tb_blue"},
}};

} // namespace

void draw_body(world& w, canvas& c, const entity& body, double palette, const body_look& look) {
    const game_state& g = gs(w);
    const double x = body.x, y = body.y, a = look.angle;
    c.image("zupoanim", look.frame, x, y, {.angle = a});
    if (truthy(g.bonusccolors)) {
        const rgb custom = make_rgb(g.cred, g.cgreen, g.cblue);
        // The custom colour always shows its skin, half see-through.
        c.image("zupoanim_pele", look.frame, x, y,
                {.angle = a, .tint = custom, .alpha = g.alphapele});
        // The back takes the tint but not alphapele, which fades the skin alone.
        if (look.back) c.image("tb", look.cont, x, y, {.angle = a, .tint = custom});
    } else {
        const std::size_t p = palette_slot(palette);
        // Only palette 0 may leave its (white) skin out.
        if (p != 0 || look.skin) c.image(palettes[p].skin, look.frame, x, y, {.angle = a});
        if (look.back) c.image(palettes[p].back, look.cont, x, y, {.angle = a});
    }
    // The eyes come last so that no skin covers them, and their frame is shared, so all bodies
    // blink together.
    c.image("olhinho", g.iolhinho, x, y, {.angle = a});
}

double wing_frame(double wing_counter) {
    // Both ends of the middle pose belong to it: 9 gives 0, 10 and 20 give 1, 21 gives 2.
    return lt(wing_counter, 10) ? 0 : le(wing_counter, 20) ? 1 : 2;
}

void draw_flyer(world& w, canvas& c, const entity& flyer, double palette, double tilt,
                double wing_counter, double cont) {
    const game_state& g = gs(w);
    if (truthy(g.bonustrajectories) && eq(g.inicio, 0))
        c.image("trajetoria", flyer.image_index, flyer.x, flyer.y);
    draw_body(w, c, flyer, palette, body_look{wing_frame(wing_counter), tilt, true, true, cont});
}

void draw_glow(world& w, canvas& c, const entity& glow, double palette) {
    const game_state& g = gs(w);
    if (truthy(g.bonusccolors)) {
        c.image("glow", glow.image_index, glow.x, glow.y,
                {.tint = make_rgb(g.cred, g.cgreen, g.cblue)});
        return;
    }
    static constexpr std::array<std::string_view, palette_count> images{
        "glow", "glow_red", "glow_green", "glow_yellow", "glow_blue"};
    c.image(images[palette_slot(palette)], glow.image_index, glow.x, glow.y);
}

void start_back_frames(entity& body, int alarm, double& cont) {
    cont = 0;
    body.set_alarm(alarm, 2);
}

// Alarms other than the body's own leave the count alone. It is not wrapped here: three beats
// after the start cont is 3.
void next_back_frame(entity& body, int alarm, int fired, double& cont) {
    if (fired != alarm) return;
    cont += 1;
    body.set_alarm(alarm, 2);
}

} // namespace sky
