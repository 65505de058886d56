#include "player/zupo_morreu.hpp"

#include "core/game_state.hpp"
#include "core/sfx.hpp"
#include "course/piso.hpp"
#include "effects/rachadurap1.hpp"
#include "effects/spark.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "player/body_draw.hpp"
#include "scoring/fimdejogo.hpp"

namespace sky {

namespace {
constexpr double floor_rest_y = 680; // the body never lies lower than this
constexpr double play_bottom = 800;
} // namespace

void zupo_morreu::create(world& w) {
    sfx(w, "fall");
    gravity = 0.8;
    gravity_direction = 270;
    hspeed = -2;
    vspeed = -10;
    start_back_frames(*this, back_frame_alarm, cont);
}

void zupo_morreu::alarm(world&, int index) {
    next_back_frame(*this, back_frame_alarm, index, cont);
}

// The body turns over, counter-clockwise, until it lies on its back.
void zupo_morreu::step(world& w) {
    game_state& g = gs(w);
    if (lt(g.eixo, 180)) g.eixo += 20;
    if (gt(g.eixo, 180)) g.eixo = 180;
}

void zupo_morreu::collide(world& w, entity& other) {
    if (other.is<piso>()) land(w);
}

// A dead body below the screen has missed every floor tile (none was there,
// or it fell too fast): it lands all the same, so the panel always comes.
void zupo_morreu::outside(world& w) {
    const auto b = image_box();
    if (b && b->top >= play_bottom) land(w);
}

void zupo_morreu::land(world& w) {
    if (gt(y, floor_rest_y)) y = floor_rest_y;
    // Only the first landing makes the crack and the panel; the other
    // player's earlier landing in a match leaves the panel already up.
    if (!w.exists<fimdejogo>()) {
        w.create<spark>(x, y + 20);
        w.create<rachadurap1>(x, y + 20);
        w.create<fimdejogo>(240, 400);
        gs(w).eixo = 180;
    }
    hspeed = 0;
    vspeed = 0;
    gravity = 0;
}

void zupo_morreu::draw(world& w, canvas& c) {
    const bool moving = ne(hspeed, 0) || ne(vspeed, 0);
    draw_body(w, c, *this, gs(w).cor,
              body_look{moving ? 2.0 : 1.0, gs(w).eixo, false, !w.exists<fimdejogo>(), cont});
}

} // namespace sky
