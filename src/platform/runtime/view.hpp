#pragma once
// Views: a part of the play area (the source rectangle) shown in a part of the
// screen (the port rectangle), turned by an angle. Ports are in screen units:
// the undivided screen is 480 x 800 of them, whatever the window's pixels.
//
// Mapping, with c the source centre, p the port centre and a the angle in
// degrees counter-clockwise:  screen = p + S * R(a) * (play - c), where R(a)
// turns counter-clockwise as seen on the screen (y down) and S scales the
// source's width and height onto the port's (for a = 90 or 270 the source's
// width lies along the port's height).
#include <array>

namespace sky {

struct rect {
    double left = 0, top = 0, width = 0, height = 0;
};

struct view {
    rect source{0, 0, 480, 800};
    rect port{0, 0, 480, 800};
    double angle = 0;
    bool visible = false;
};

inline constexpr double screen_width = 480;
inline constexpr double screen_height = 800;

struct point {
    double x = 0, y = 0;
};

point view_to_screen(const view& v, point play);
point screen_to_view(const view& v, point screen);
bool port_contains(const view& v, point screen);

struct view_set {
    bool enabled = false;
    std::array<view, 2> views{};
};

// Where a point of the undivided screen lies in play-area units: through the
// first visible view whose port holds it when views are on, as it is when off.
point screen_to_play(const view_set& views, point screen);

} // namespace sky
