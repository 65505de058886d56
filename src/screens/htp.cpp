#include "screens/htp.hpp"

namespace sky {

// Slides in from x -18 and rests at 362 after 20 frames.
void htp::create(world&) {
    hspeed = 40;
    friction = 2;
}

} // namespace sky
