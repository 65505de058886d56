#pragma once
// The floor crack where a player's dead body landed (rachadurap1, rachadurap2)
// and its companion (rachaduraauxp1, rachaduraauxp2). Each kind is seen in its
// own player's view only, and stays until the screen restarts.
#include <string_view>

#include "platform/runtime/entity.hpp"
#include "platform/runtime/world.hpp"

namespace sky::crack {

// The crack brings its companion along.
template <class Companion> void create(world& w, const entity& e) {
    w.create<Companion>(e.x, e.y);
}
// Its own image with the crack overlay on top.
void draw(canvas& c, const entity& e, std::string_view image);
// The companion shows its own image alone.
void draw_companion(canvas& c, const entity& e, std::string_view image);

} // namespace sky::crack
