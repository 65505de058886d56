#pragma once
// From play-area units to the window's pixels: through the view being drawn
// (or as they are when views are off), then the letterbox. Both windowed
// backends place their pictures with this, so they agree to the pixel.
#include <array>
#include <cstdint>

#include "platform/runtime/canvas.hpp"
#include "platform/runtime/view.hpp"
#include "platform/window/screen_layout.hpp"

namespace sky {

// An opacity as a byte, 0 to 255.
std::uint8_t alpha_byte(double alpha);

// True when an angle in degrees is a whole number of quarter turns.
bool right_angle(double a);

// Where a picture lands, in pixels: its box before turning, edges on whole
// pixels; the point it turns about (from the box's top-left); the turn,
// counter-clockwise on screen, in degrees; and its mirrorings.
struct placement {
    double left = 0, top = 0, width = 0, height = 0;
    double centre_x = 0, centre_y = 0;
    double angle = 0;
    bool flip_x = false, flip_y = false;
    bool straight() const { return !flip_x && !flip_y && angle > -1e-9 && angle < 1e-9; }
};

// The ring burst at its age: opacity byte and radii in play units.
struct ring_shape {
    std::uint8_t alpha = 0;
    double outer = 0, inner = 0;
};
ring_shape ring_at(const ring_op& op);

class view_transform {
  public:
    struct axes {
        double kx, ky; // pixels per play unit along the screen's x and y
    };

    // A new frame on a surface this many pixels large, laid out as the last
    // frame left it (turned while it showed the split screen); views are off
    // until a view begins.
    void begin_frame(int pixel_width, int pixel_height);
    // True when the split screen comes or goes with this view: the layout is
    // fitted anew at once, so a landscape surface turns in this very frame.
    bool begin_view(const view& v, bool views_on);
    // The split screen is shown: what a touch lands on is laid out this way.
    bool views_shown() const { return views_shown_; }

    const screen_layout& layout() const { return layout_; }
    point to_pixels(double x, double y) const;
    axes zoom() const;
    // The view's turn and the layout's, degrees counter-clockwise on the pixels.
    double view_angle() const { return (views_on_ ? view_.angle : 0) + layout_.angle(); }
    // The pixels the current view may draw on: its port, never the bars.
    rect clip() const;

    // A picture `width` x `height` play units large, whose point (origin_x,
    // origin_y) lands on (x, y), scaled, mirrored by a negative scale and
    // turned about that point by `angle`; drawn from a source of
    // `src_width` x `src_height` pixels. False when nothing would show.
    bool place(int src_width, int src_height, double width, double height, double origin_x,
               double origin_y, double x, double y, double xscale, double yscale, double angle,
               placement& out) const;

    // The four corners of a filled rectangle (whole units, inclusive), in pixels.
    std::array<point, 4> rect_corners(const rect_op& op) const;

  private:
    screen_layout layout_;
    view view_{};
    bool views_on_ = false;
    bool views_shown_ = false; // by the last view begun, this frame or an earlier one
};

} // namespace sky
