#include "modes/zupo_morreup2.hpp"

#include "core/game_state.hpp"
#include "core/sfx.hpp"
#include "course/piso.hpp"
#include "effects/rachadurap2.hpp"
#include "effects/sparkp2.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"
#include "player/body_draw.hpp"
#include "scoring/fimdejogo.hpp"

namespace sky {

namespace {
constexpr double floor_rest_y = 680; // the body never lies lower than this
} // namespace

void zupo_morreup2::create(world& w) {
    sfx(w, "fall");
    gravity = 0.8;
    gravity_direction = 270;
    hspeed = -2;
    vspeed = -10;
    start_back_frames(*this, back_frame_alarm, cont);
}

void zupo_morreup2::alarm(world&, int index) {
    next_back_frame(*this, back_frame_alarm, index, cont);
}

// The body turns over, counter-clockwise, until it lies on its back.
void zupo_morreup2::step(world& w) {
    game_state& g = gs(w);
    if (lt(g.eixop2, 180)) g.eixop2 += 20;
    if (gt(g.eixop2, 180)) g.eixop2 = 180;
}

// Landing after player one's body, which raised the panel, it still leaves
// its own spark and crack (once: the crack stays).
void zupo_morreup2::collide(world& w, entity& other) {
    if (other.is<piso>()) land(w);
}

// Below the screen it has missed every floor tile: it lands all the same,
// so the panel always comes.
void zupo_morreup2::outside(world& w) {
    const auto b = image_box();
    if (b && b->top >= screen_height) land(w);
}

void zupo_morreup2::land(world& w) {
    game_state& g = gs(w);
    if (gt(y, floor_rest_y)) y = floor_rest_y;
    if (!w.exists<fimdejogo>()) {
        w.create<sparkp2>(x, y + 20);
        w.create<rachadurap2>(x, y + 20);
        w.create<fimdejogo>(240, 400);
        g.eixop2 = 180;
    }
    if (!w.exists<rachadurap2>()) {
        w.create<sparkp2>(x, y + 20);
        w.create<rachadurap2>(x, y + 20);
        g.eixop2 = 180;
    }
    if (w.count<fimdejogo>() == 1) g.eixop2 = 180;
    hspeed = 0;
    vspeed = 0;
    gravity = 0;
}

void zupo_morreup2::draw(world& w, canvas& c) {
    const bool moving = ne(hspeed, 0) || ne(vspeed, 0);
    draw_body(w, c, *this, gs(w).corp2,
              body_look{moving ? 2.0 : 1.0, gs(w).eixop2, false, !w.exists<fimdejogo>(), cont});
}

} // namespace sky
