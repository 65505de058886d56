#pragma once
// The canvas backend on an SDL renderer. Each frame is composed on one
// surface the size of the window in pixels (a target texture on a GPU, the
// window's own surface on SDL's software renderer, the offscreen surface in
// headless runs); it stays there after the frame, so the screen's pixels can
// be read and saved until the next frame starts. Just after a window grows,
// a software frame is composed smaller and stretched onto it (interim_).
//
// Play-area units reach the pixels through the view being drawn (or as they
// are when views are off) and then the letterbox layout.
#include <optional>

#include "platform/runtime/canvas.hpp"
#include "platform/sdl/draw_queue.hpp"
#include "platform/sdl/enlarged_images.hpp"
#include "platform/sdl/image_cache.hpp"
#include "platform/sdl/text_cache.hpp"
#include "platform/sdl/turned_copy.hpp"
#include "platform/services/banner.hpp"
#include "platform/window/view_transform.hpp"

namespace sky {

// The size in pixels of what the renderer finally shows (the window or the
// offscreen surface), whatever target is set: the software renderer answers
// with the target's size while one is set.
void output_size(SDL_Renderer* renderer, int& width, int& height);

// Where the outline of the advert banner goes: a standard 320 x 50 banner
// across the full width of the screen, in screen units.
inline constexpr double banner_width = 480, banner_height = 75;

class sdl_canvas final : public canvas_backend {
  public:
    // With `own_target`, frames are composed on a texture of the renderer's
    // output size, recreated when that size changes; without it, straight on
    // the renderer's output (the offscreen surface).
    sdl_canvas(SDL_Renderer* renderer, bool own_target, image_cache& images, text_cache& texts,
               const local_banner& banner, bool show_banner_area);

    void begin_frame() override;
    void begin_view(int index, const view& v, bool views_on) override;
    void image(const image_op& op) override;
    void text(const text_op& op) override;
    void rect(const rect_op& op) override;
    void ring(const ring_op& op) override;
    rgb pixel(double x, double y) override;
    void end_frame() override;

    // The composed frame's surface: the target texture or nullptr for the
    // renderer's own output. Only valid between frames.
    SDL_Texture* target() const { return target_.get(); }
    const screen_layout& layout() const { return xf_.layout(); }
    double raster_scale() const { return raster_scale_; }
    const enlarged_images& enlarged() const { return enlarged_; }
    // The last frame showed the split screen: a landscape window shows it turned.
    bool views_shown() const { return xf_.views_shown(); }
    // Makes the composed frame the renderer's target again (after presenting).
    void restore_target();

  private:
    // Draws what is queued.
    void flush();
    // Makes the interim texture w x h the renderer's target; false when it
    // cannot be made, and the frame goes straight to the window.
    bool use_interim(int width, int height);
    // Draws an image shown well above its raster's size from a raster of
    // its own near that size; false when the ordinary raster is to serve.
    bool draw_enlarged(const image_op& op, std::uint8_t alpha);
    void copy(texture_copy c, double width, double height, double origin_x, double origin_y,
              double x, double y, double xscale, double yscale, double angle);

    SDL_Renderer* renderer_;
    bool own_target_;
    image_cache& images_;
    enlarged_images enlarged_;
    text_cache& texts_;
    const local_banner& banner_;
    bool show_banner_area_;
    texture_ptr target_;
    int target_width_ = 0, target_height_ = 0;
    // On the software renderer, from a window's growth until every picture
    // a frame draws is redone for it: the frame is composed at the scale the
    // pictures still have, where they land pixel for pixel, and stretched
    // onto the window once. SDL stretching each picture itself (through
    // scratch surfaces the size of its destination) made such a frame twice
    // as slow as a settled one.
    double shown_scale_ = 0; // the scale all of the last frame's pictures had
    bool stale_ = false;     // this frame drew a picture not at raster_scale_
    texture_ptr interim_;
    int interim_width_ = 0, interim_height_ = 0;
    bool interim_on_ = false; // this frame (and until the next) is composed there
    int window_width_ = 0, window_height_ = 0;
    view_transform xf_;
    // The scale images and texts are rasterised at. It follows the layout's
    // once that has held still for a moment, so dragging the window's edge
    // does not rasterise every image at every size on the way.
    double raster_scale_ = 0, pending_scale_ = 0;
    int steady_frames_ = 0;
    // The frame's draws until it is shown or read.
    draw_queue queue_;
    // Only on the software renderer; a GPU turns pictures for free.
    std::optional<turned_copies> turned_;
};

} // namespace sky
