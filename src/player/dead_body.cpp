#include "player/dead_body.hpp"

#include "core/game_state.hpp"
#include "core/sfx.hpp"
#include "player/body_draw.hpp"

namespace sky::dead_body {

void create(world& w, entity& body, int back_frame_alarm, double& cont) {
    sfx(w, "fall");
    body.gravity = 0.8;
    body.gravity_direction = 270;
    body.hspeed = -2;
    body.vspeed = -10;
    start_back_frames(body, back_frame_alarm, cont);
    // A crash in the frame the program quits in comes after the quit's
    // program_end: this game is kept all the same.
    if (w.quitting()) end_before_landing(w);
}

void turn_over(double& tilt) {
    // From -170, seventeen steps reach 170 and the next gives 190, which the clamp brings back to
    // 180.
    if (lt(tilt, 180)) tilt += 20;
    if (gt(tilt, 180)) tilt = 180;
}

void draw(world& w, canvas& c, const entity& body, double palette, double tilt, double cont) {
    const bool moving = ne(body.hspeed, 0) || ne(body.vspeed, 0);
    draw_body(w, c, body, palette,
              body_look{moving ? 2.0 : 1.0, tilt, false, !w.exists<fimdejogo>(), cont});
}

} // namespace sky::dead_body
