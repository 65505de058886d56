#pragma once
// The canvas backend on the page's <canvas>, drawn in device pixels through
// the same letterbox and view transform as the desktop. Images are the
// page's SVGs, rasterised once per scale.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/runtime/canvas.hpp"
#include "platform/web/web_enlarged.hpp"
#include "platform/window/view_transform.hpp"

namespace sky {

class web_canvas final : public canvas_backend {
  public:
    // Checks that the page has every image; false with the first missing
    // one named. Each is rasterised when first drawn, or by warm_one().
    bool preload(const sprite_table& sprites, std::string& error);
    // Rasterises one image never made yet, or let go of for room, while
    // the rasters fit in the budget, never freeing one for it; false when
    // none is left (images the page has not read yet wait their turn). The
    // page calls it in idle moments, so that a first draw, or the next
    // screen's, rarely has to wait for a raster. After a resize only what
    // is drawn is made again.
    bool warm_one();
    // The rasters' pixels together, in bytes: past the budget, those drawn
    // longest ago (or warmed and never drawn) are let go of as new ones are
    // made.
    static constexpr std::size_t raster_budget = std::size_t{40} << 20;
    std::size_t raster_bytes() const { return bytes_; }
    const std::string& error() const { return error_; }
    const screen_layout& layout() const { return xf_.layout(); }
    // The last frame showed the split screen: a landscape page shows it turned.
    bool views_shown() const { return xf_.views_shown(); }

    void begin_frame() override;
    void begin_view(int index, const view& v, bool views_on) override;
    void image(const image_op& op) override;
    void text(const text_op& op) override;
    void rect(const rect_op& op) override;
    void ring(const ring_op& op) override;
    rgb pixel(double x, double y) override;
    void end_frame() override;

  private:
    struct raster {
        int id = -1;
        double scale = 0;
        int width = 0, height = 0, frames = 1;
        std::uint64_t drawn = 0; // the frame it was last drawn in
        bool let_go = false;     // freed for room: warmed again when there is some
    };
    const raster* get(const sprite_info& sprite, double scale);
    void make(raster& r, const std::string& name);
    void release(raster& r);
    // Frees rasters drawn longest ago (never this frame's) until `more` fit.
    void make_room(std::size_t more);

    view_transform xf_;
    const sprite_table* sprites_ = nullptr;
    std::size_t warm_next_ = 0;
    bool framed_ = false; // the page's size is known once a frame began
    std::uint64_t frame_ = 0;
    // What a frame may spend making rasters of images it drew before.
    static constexpr double make_ms_a_frame = 6;
    double making_ms_ = 0;
    std::size_t bytes_ = 0;
    std::unordered_map<std::string, raster> rasters_;
    web_enlarged enlarged_; // images drawn far above their raster's size
    std::string error_;
};

} // namespace sky
