#pragma once
// The rules both walls (cano, cano2) share. Each keeps its own bodies, its
// look and what it does on overlapping the other. As every shared rule, they
// take the kind's fields they change by reference; the type parameters only
// name the bodies to make.
#include "course/scroll.hpp"
#include "course/wall_clearing.hpp"
#include "platform/runtime/numeric.hpp"
#include "platform/runtime/world.hpp"

namespace sky::wall_rules {

// A wall starts unscored and carries its two solid bodies along.
template <class Upper, class Lower>
void create(world& w, entity& wall, double& ativo, double& killblocks) {
    ativo = 1;
    w.create<Upper>(wall.x, wall.y).set_motion(180, -speed::wall);
    w.create<Lower>(wall.x, wall.y).set_motion(180, -speed::wall);
    killblocks = 0;
}

inline void step(world& w, entity& wall, double& killblocks) {
    scroll(w, wall, speed::wall);
    burst_behind_spinning_body(w, wall, killblocks);
}

// Walls come in at 520, off the right edge: only the left side removes them.
inline void outside(world& w, entity& wall) {
    if (le(wall.x, -50)) w.destroy(wall);
}

} // namespace sky::wall_rules
