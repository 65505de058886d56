#pragma once
// Drawing. `canvas_backend` is what a backend implements (the SDL renderer,
// the headless recorder); `canvas` is what draw reactions get: it carries the
// drawing state (font, alignment, colour, opacity), which stays as the last
// draw left it, for later draws of this frame and the next, until a draw
// changes it. Coordinates are play-area units of the view being drawn.
#include <string>
#include <string_view>

#include "platform/runtime/colour.hpp"
#include "platform/runtime/sprite.hpp"
#include "platform/runtime/view.hpp"

namespace sky {

// The game's named fonts; the backend maps them to sizes of one family.
enum class font_id { score, recorde, xp, pvp, mira };
std::string_view font_name(font_id f);

enum class halign { left, center, right };
enum class valign { top, middle, bottom };
std::string_view halign_name(halign h);
std::string_view valign_name(valign v);

// How an image is drawn beyond its place and frame: its scale on each axis
// (a negative one mirrors it), rotation in degrees counter-clockwise, tint
// (each channel times the tint's over 255, so white leaves it as it is) and
// opacity. A draw names only what differs from the plain image:
//   c.image("spark", 0, x, y, {.xscale = j, .yscale = j, .alpha = i});
struct image_style {
    double xscale = 1, yscale = 1;
    double angle = 0;
    rgb tint = white;
    double alpha = 1;
};

struct image_op {
    const sprite_info* sprite = nullptr;
    int frame = 0; // already wrapped into the image's frame count
    double x = 0, y = 0, xscale = 1, yscale = 1, angle = 0;
    rgb colour = white;
    double alpha = 1;
};

struct text_op {
    std::string_view text;
    font_id font = font_id::score;
    double x = 0, y = 0;
    halign h = halign::left;
    valign v = valign::top;
    rgb colour = white;
    double alpha = 1;
};

// A filled rectangle covering the units from (x1, y1) to (x2, y2) inclusive,
// so (489, 0)-(491, 800) is three units wide.
struct rect_op {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    rgb colour = white;
    double alpha = 1;
};

// The ring burst: a small white ring, `age` frames old out of `life`.
struct ring_op {
    double x = 0, y = 0;
    int age = 0, life = 1;
};

class canvas_backend {
  public:
    virtual ~canvas_backend() = default;
    virtual void begin_frame() = 0;
    // Called before the entities draw into a view; views_on is false when the
    // play area fills the screen as view 0.
    virtual void begin_view(int index, const view& v, bool views_on) = 0;
    virtual void image(const image_op& op) = 0;
    virtual void text(const text_op& op) = 0;
    virtual void rect(const rect_op& op) = 0;
    virtual void ring(const ring_op& op) = 0;
    // The colour on screen at a play-area point of the current view.
    virtual rgb pixel(double x, double y) = 0;
    virtual void end_frame() = 0;
    // True for a backend that ignores every draw: the canvas then skips
    // preparing them (headless runs draw a lot into nothing).
    virtual bool draws_nothing() const { return false; }
    // Asked before each frame's draws: false lets the canvas skip them. The
    // world says whether anything could read a pixel before the next frame.
    virtual bool wants_frame(bool pixels_may_be_read) const {
        (void)pixels_may_be_read;
        return !draws_nothing();
    }
};

class entity;

class canvas {
  public:
    canvas(const sprite_table& sprites, canvas_backend& backend)
        : sprites_(&sprites), backend_(&backend), nowhere_(backend.draws_nothing()) {}

    // The persistent drawing state.
    void set_font(font_id f) { font_ = f; }
    void set_halign(halign h) { halign_ = h; }
    void set_valign(valign v) { valign_ = v; }
    void set_colour(rgb c) { colour_ = c; }
    void set_alpha(double a) { alpha_ = a; }
    font_id font() const { return font_; }
    rgb colour() const { return colour_; }
    double alpha() const { return alpha_; }

    // Each draw call below costs a test and nothing more while the frame
    // goes nowhere (a headless frame that no one keeps or records).

    // An image by name at a frame (wrapped into its frame count). Unknown
    // names are a programming error and stop the game with the name, in the
    // first frame that draws or records them (every windowed frame does, and
    // the tests record theirs).
    void image(std::string_view name, double frame, double x, double y,
               const image_style& style = {}) {
        if (drawing()) draw_named(name, frame, x, y, style);
    }
    // The same for a sprite already looked up (an entity's own, say).
    void image(const sprite_info& s, double frame, double x, double y,
               const image_style& style = {}) {
        if (drawing()) draw_image(s, frame, x, y, style);
    }
    // The entity's own image at its running frame, scale, angle and opacity.
    void self(const entity& e) {
        if (drawing()) draw_self(e);
    }
    // Text in the current font, alignment, colour and opacity; '\n' breaks lines.
    void text(double x, double y, std::string_view s) {
        if (drawing()) draw_text(x, y, s);
    }
    // A filled rectangle in the current colour and opacity.
    void rect(double x1, double y1, double x2, double y2) {
        if (drawing()) draw_rect(x1, y1, x2, y2);
    }
    rgb pixel(double x, double y) { return backend_->pixel(x, y); }
    // False when draws go nowhere and nothing records them.
    bool drawing() const { return !nowhere_ || record_; }

    // Which view is being drawn (0 when views are off).
    int view_index() const { return view_index_; }
    const view& current_view() const { return view_; }

    canvas_backend& backend() { return *backend_; }
    void set_backend(canvas_backend& b) {
        backend_ = &b;
        nowhere_ = b.draws_nothing();
    }
    void begin_view(int index, const view& v, bool views_on);
    // Before a frame's draws: whether its picture is needed by the backend.
    void begin_frame(bool pixels_may_be_read) {
        nowhere_ = !backend_->wants_frame(pixels_may_be_read);
    }
    void ring(const ring_op& op);
    // When set, every draw call is also written to this log.
    void record_into(struct frame_log* log) { record_ = log; }

  private:
    void draw_named(std::string_view name, double frame, double x, double y,
                    const image_style& style);
    void draw_image(const sprite_info& s, double frame, double x, double y,
                    const image_style& style);
    void draw_self(const entity& e);
    void draw_text(double x, double y, std::string_view s);
    void draw_rect(double x1, double y1, double x2, double y2);

    const sprite_table* sprites_;
    canvas_backend* backend_;
    // The backend draws nothing or does not want this frame: its draws reach
    // the record alone, if one is kept (a trace records every frame, and the
    // backend sees the same frames with it as without it).
    bool nowhere_;
    font_id font_ = font_id::score;
    halign halign_ = halign::left;
    valign valign_ = valign::top;
    rgb colour_ = white;
    double alpha_ = 1;
    int view_index_ = 0;
    view view_{};
    struct frame_log* record_ = nullptr;
};

// Draws nothing: for worlds that are stepped without a picture.
class null_backend final : public canvas_backend {
  public:
    void begin_frame() override {}
    void begin_view(int, const view&, bool) override {}
    void image(const image_op&) override {}
    void text(const text_op&) override {}
    void rect(const rect_op&) override {}
    void ring(const ring_op&) override {}
    rgb pixel(double, double) override { return black; }
    void end_frame() override {}
    bool draws_nothing() const override { return true; }
};

} // namespace sky
