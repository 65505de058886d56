#pragma once
// The start of play, from player one's waiting character: a press in the
// start zone clears the title, brings in what the switches ask for (the
// second player with the split screen, the ghost, the shield), gives the
// first flap and sets the world moving. Every later tap of the game comes
// here too, and flaps.
#include "player/zupo.hpp"

namespace sky::start_of_play {

// Player one's press reaction, anywhere on the screen, at height `py`.
void press(world& w, zupo& z, double py);

} // namespace sky::start_of_play
