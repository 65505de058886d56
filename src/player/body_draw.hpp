#pragma once
// The layered drawing shared by every body of the first player: body, skin,
// back and eyes, all at the body's position with one rotation, scale 1; and
// the beat of the back layer's frames.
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

// Draws the four layers in the palette `cor` or in the custom colour. The
// caller decides the view (only view 0) and its own frame and angle rules.
void draw_p1_body(world& w, canvas& c, const entity& body, const body_look& look);

// The back-layer frame `cont` goes up by 1 every 2 frames, on alarm 0.
void start_back_frames(entity& body, double& cont);
void next_back_frame(entity& body, int alarm_index, double& cont);

} // namespace sky
