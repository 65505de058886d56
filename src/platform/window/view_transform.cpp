#include "platform/window/view_transform.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/runtime/numeric.hpp"

namespace sky {

namespace {
constexpr double degrees = 180 / std::numbers::pi;
} // namespace

std::uint8_t alpha_byte(double alpha) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(alpha * 255), 0L, 255L));
}

bool right_angle(double a) {
    const double r = std::fmod(std::fabs(a), 90.0);
    return r < 1e-9 || 90.0 - r < 1e-9;
}

ring_shape ring_at(const ring_op& op) {
    // Grows from a dot to a small ring, thinning and fading as it goes.
    const double t =
        op.life > 0 ? std::clamp(static_cast<double>(op.age) / op.life, 0.0, 1.0) : 1.0;
    ring_shape r;
    r.alpha = alpha_byte(1 - t);
    r.outer = 6 + 16 * t;
    r.inner = r.outer - (3.5 - 2.5 * t);
    return r;
}

void view_transform::begin_frame(int pixel_width, int pixel_height) {
    layout_ = screen_layout::fit(pixel_width, pixel_height, views_shown_);
    views_on_ = false;
    view_ = view{};
}

bool view_transform::begin_view(const view& v, bool views_on) {
    const bool changed = views_on != views_shown_;
    if (changed) {
        views_shown_ = views_on;
        layout_ = screen_layout::fit(layout_.pixel_width, layout_.pixel_height, views_on);
    }
    views_on_ = views_on;
    view_ = v;
    return changed;
}

rect view_transform::clip() const {
    // Nothing of a view spills past its port, nor anything onto the bars.
    const sky::rect screen = layout_.screen_pixels();
    if (!views_on_) return screen;
    const view& v = view_;
    // Opposite corners: a turned layout swaps which one is the top-left.
    const point a = layout_.to_pixels({v.port.left, v.port.top});
    const point b = layout_.to_pixels({v.port.left + v.port.width, v.port.top + v.port.height});
    const double left = std::max(std::min(a.x, b.x), screen.left);
    const double top = std::max(std::min(a.y, b.y), screen.top);
    const double right = std::min(std::max(a.x, b.x), screen.left + screen.width);
    const double bottom = std::min(std::max(a.y, b.y), screen.top + screen.height);
    return {left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
}

point view_transform::to_pixels(double x, double y) const {
    const point screen = views_on_ ? view_to_screen(view_, {x, y}) : point{x, y};
    return layout_.to_pixels(screen);
}

view_transform::axes view_transform::zoom() const {
    if (!views_on_) return {layout_.scale, layout_.scale};
    // A quarter turn lays the source's width along the port's height.
    const bool quarter = eq(std::fabs(dsin(view_.angle)), 1.0);
    const double sw = quarter ? view_.source.height : view_.source.width;
    const double sh = quarter ? view_.source.width : view_.source.height;
    const double kx = layout_.scale * (sw != 0 ? view_.port.width / sw : 1.0);
    const double ky = layout_.scale * (sh != 0 ? view_.port.height / sh : 1.0);
    // A turned layout lays the screen's x along the pixels' y.
    return layout_.turned ? axes{ky, kx} : axes{kx, ky};
}

// A view that stretches unevenly and turns the picture by other than a right
// angle would need a shear; there the picture keeps its own axes' stretch.
bool view_transform::place(int src_width, int src_height, double width, double height,
                           double origin_x, double origin_y, double x, double y, double xscale,
                           double yscale, double angle, placement& out) const {
    const axes k = zoom();
    const double total = angle + view_angle();
    const double c = dcos(total), s = dsin(total);
    // The picture's own axes on the screen, in pixels per unit.
    const double ux = k.kx * c, uy = -k.ky * s;
    const double sx = std::hypot(ux, uy);
    const double sy = std::hypot(k.kx * s, k.ky * c);
    const double screen_angle = std::atan2(-uy, ux) * degrees;

    const double ax = std::fabs(xscale), ay = std::fabs(yscale);
    const double w = width * ax * sx, h = height * ay * sy;
    if (w <= 0 || h <= 0 || src_width <= 0 || src_height <= 0) return false;
    const point at = to_pixels(x, y);
    const double left = at.x - (xscale >= 0 ? origin_x : width - origin_x) * ax * sx;
    const double top = at.y - (yscale >= 0 ? origin_y : height - origin_y) * ay * sy;
    // Edges on whole pixels, the sharpest. Drawn at the size it was
    // rasterised for, the copy is pixel for pixel (in software, by far the
    // fastest); the picture's extra pixel at most overlaps a neighbour.
    const double l = std::round(left), t = std::round(top);
    double dw = std::max(1.0, std::round(left + w) - l),
           dh = std::max(1.0, std::round(top + h) - t);
    // The source is at most a pixel larger than its place: copy it as it is.
    if (std::fabs(dw - src_width) <= 1 && std::fabs(dh - src_height) <= 1) {
        dw = src_width;
        dh = src_height;
    }
    out.left = l;
    out.top = t;
    out.width = dw;
    out.height = dh;
    out.centre_x = at.x;
    out.centre_y = at.y;
    out.angle = screen_angle;
    out.flip_x = xscale < 0;
    out.flip_y = yscale < 0;
    return true;
}

std::array<point, 4> view_transform::rect_corners(const rect_op& op) const {
    // The corners bound whole units: (x1, y1) to (x2, y2) inclusive.
    const double left = std::min(op.x1, op.x2), right = std::max(op.x1, op.x2) + 1;
    const double top = std::min(op.y1, op.y2), bottom = std::max(op.y1, op.y2) + 1;
    return {to_pixels(left, top), to_pixels(right, top), to_pixels(right, bottom),
            to_pixels(left, bottom)};
}

} // namespace sky
