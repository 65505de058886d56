#pragma once
// The layered drawing shared by every body of both players: body, skin, back
// and eyes, all at the body's position with one rotation, scale 1; and the
// beat of the back layer's frames. Each player brings its own palette (`cor`,
// `corp2`), tilt and wing counter.
#include "platform/runtime/canvas.hpp"
#include "platform/runtime/entity.hpp"
#include "platform/runtime/world.hpp"

namespace sky {

struct body_look {
    double frame; // body and skin frame (wing pose)
    double angle; // rotation of every layer, degrees counter-clockwise
    bool skin;    // palette 0 draws its white skin layer (the custom colour always does)
    bool back;    // the back layer is drawn
    double cont;  // back-layer frame
};

// Draws the four layers in `palette` (0 to 4) or in the custom colour. The
// caller brings its own frame and angle rules.
void draw_body(world& w, canvas& c, const entity& body, double palette, const body_look& look);

// The wing pose of a flying body from its frames since the last flap.
double wing_frame(double wing_counter);
// A flying body: the trajectory marker under it once play has begun, then
// its layers at `tilt` with the wing pose of `wing_counter`.
void draw_flyer(world& w, canvas& c, const entity& flyer, double palette, double tilt,
                double wing_counter, double cont);

// A glow at the follower's position, in `palette`'s glow image or the
// custom colour; it does not turn with the body.
void draw_glow(world& w, canvas& c, const entity& glow, double palette);

// The back-layer frame `cont` goes up by 1 every 2 frames, on the alarm the
// body gives it (each body kind names it `back_frame_alarm`).
void start_back_frames(entity& body, int alarm, double& cont);
void next_back_frame(entity& body, int alarm, int fired, double& cont);

} // namespace sky
