#pragma once
// The two views of a match, as the game screen lays them out. Each shows the
// whole play area, turned a quarter counter-clockwise, in its own half of the
// 480 x 800 screen: view 0 (player one) in the lower half, view 1 (player
// two) in the upper one, each against the seam at y 400, where the dividers
// (x 489..491 in view 0, x -12..-10 in view 1) meet. With the device turned
// on its side, top edge to the right, player one sits on the left, player two
// on the right, and both see an upright game, its full height across the
// device's width. The source is 480 units wide, like the play area, so
// each half's 400 x 480 keeps the picture's shape at 0.6: 288 x 480, the
// outer 112 of each half left dark.
#include "platform/runtime/view.hpp"

namespace sky {

inline constexpr rect view0_source{12, 0, 480, 800};
inline constexpr rect view0_port{0, 400, 480, 288};
inline constexpr rect view1_source{-12, 0, 480, 800};
inline constexpr rect view1_port{0, 112, 480, 288};

// Off until a match turns them on; every entry to the game screen lays them
// out anew (a restart in the middle of a match included).
inline void lay_out_views(view_set& views) {
    views.enabled = false;
    views.views[0] = view{view0_source, view0_port, 0, false};
    views.views[1] = view{view1_source, view1_port, 0, false};
}

} // namespace sky
