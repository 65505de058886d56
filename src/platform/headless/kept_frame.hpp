#pragma once
// The headless backend for runs without a picture: it draws nothing, but
// keeps the last frame's draw calls, so that the colour of a pixel on screen
// can still be answered truly. Only a frame that asks for a pixel pays: the
// kept frame is then drawn once on a real raster backend (the SDL software
// renderer, which the caller opens on first use) and the pixel read there.
//
// A pixel asked for between frames, as the game's input and step reactions
// ask, is the pixel of the frame the player last saw.
#include <functional>
#include <variant>
#include <vector>

#include "platform/runtime/canvas.hpp"
#include "platform/runtime/frame_log.hpp"

namespace sky {

class kept_frame_backend final : public canvas_backend {
  public:
    // Opens the raster backend the first time a pixel is asked for; nullptr
    // when there is none (the pixels then read black). It must outlive this.
    using raster_opener = std::function<canvas_backend*()>;
    explicit kept_frame_backend(raster_opener open) : open_(std::move(open)) {}

    void begin_frame() override;
    void begin_view(int index, const view& v, bool views_on) override;
    void image(const image_op& op) override;
    void text(const text_op& op) override;
    void rect(const rect_op& op) override;
    void ring(const ring_op& op) override;
    rgb pixel(double x, double y) override;
    void end_frame() override;
    // Keeping costs a copy of every draw: only a frame that a pixel read can
    // see is drawn here at all.
    bool wants_frame(bool pixels_may_be_read) const override { return pixels_may_be_read; }

    // How many kept frames have been drawn for a pixel (for the tests).
    int rasterised_frames() const { return rasterised_frames_; }

  private:
    struct view_change {
        int index = 0;
        view v{};
        bool views_on = false;
    };
    // The draws as the frame log keeps them, with the views they went to.
    using op = std::variant<view_change, image_op, kept_text, rect_op, ring_op>;
    // Ops are overwritten in place, so a steady frame allocates nothing.
    template <class Op> Op& next();
    void replay(canvas_backend& to) const;

    raster_opener open_;
    canvas_backend* raster_ = nullptr;
    bool opened_ = false;
    std::vector<op> drawing_, shown_;
    std::size_t drawing_count_ = 0, shown_count_ = 0;
    bool have_shown_ = false, shown_rasterised_ = false;
    int rasterised_frames_ = 0;
};

} // namespace sky
