/*
 * Maps points between the play area and the screen through a view, and picks the view a screen
 * point belongs to. Both directions measure from the rectangles' centres and share the same
 * scales: going out turns and then scales, coming back unscales and then turns the other way.
 */
#include "platform/runtime/view.hpp"

#include "platform/runtime/numeric.hpp"

namespace sky {

namespace {
// Scale factors along the port's axes. A quarter turn lays the source's width
// along the port's height.
point scales(const view& v) {
    // The sine is 1 or -1 at a quarter turn. With the default rectangles at 90 degrees, x scales
    // by 480 / 800 = 0.6.
    const bool quarter = eq(std::fabs(dsin(v.angle)), 1.0);
    const double sw = quarter ? v.source.height : v.source.width;
    const double sh = quarter ? v.source.width : v.source.height;
    return {sw != 0 ? v.port.width / sw : 1.0, sh != 0 ? v.port.height / sh : 1.0};
}
} // namespace

point view_to_screen(const view& v, point play) {
    const double dx = play.x - (v.source.left + v.source.width / 2);
    const double dy = play.y - (v.source.top + v.source.height / 2);
    const double c = dcos(v.angle), s = dsin(v.angle);
    // counter-clockwise on a y-down screen
    const double rx = dx * c + dy * s;
    // At 90 degrees a point 10 right of the centre gets rx 0 and ry -10, which is up on the
    // screen.
    const double ry = -dx * s + dy * c;
    const point k = scales(v);
    return {v.port.left + v.port.width / 2 + rx * k.x, v.port.top + v.port.height / 2 + ry * k.y};
}

point screen_to_view(const view& v, point screen) {
    const point k = scales(v);
    const double rx = (screen.x - (v.port.left + v.port.width / 2)) / k.x;
    const double ry = (screen.y - (v.port.top + v.port.height / 2)) / k.y;
    const double c = dcos(v.angle), s = dsin(v.angle);
    const double dx = rx * c - ry * s;
    const double dy = rx * s + ry * c;
    return {v.source.left + v.source.width / 2 + dx, v.source.top + v.source.height / 2 + dy};
}

bool port_contains(const view& v, point screen) {
    // Right and bottom edges are left out, so ports that touch do not both hold a point on their
    // shared edge.
    return screen.x >= v.port.left && screen.x < v.port.left + v.port.width &&
           screen.y >= v.port.top && screen.y < v.port.top + v.port.height;
}

point screen_to_play(const view_set& views, point screen) {
    if (!views.enabled) return screen;
    for (const auto& v : views.views)
        if (v.visible && port_contains(v, screen)) return screen_to_view(v, screen);
    // With views on, a point in no visible port comes back unmapped.
    return screen;
}

} // namespace sky
