#pragma once
// The canvas backend on the page's <canvas>, drawn in device pixels through
// the same letterbox and view transform as the desktop. Images are the
// page's SVGs, rasterised once per scale.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/runtime/canvas.hpp"
#include "platform/web/web_enlarged.hpp"
#include "platform/window/view_transform.hpp"

namespace sky {

class web_canvas final : public canvas_backend {
  public:
    // Checks that the page has every image; false with the first missing
    // one named. Each is rasterised when first drawn, or by warm_one();
    // one whose drawing is empty never is, nor drawn.
    bool preload(const sprite_table& sprites, std::string& error);
    // Looks at more of a raster not known to be opaque yet that is drawn
    // over a large one (whose pixels would go) or is a backdrop warmed for
    // the next screen; false when none waits.
    bool look_one();
    // The images warm_one() takes first, in this order (after preload();
    // names not in the table are passed over): what the next screen draws.
    void warm_first(std::span<const std::string_view> names);
    // Rasterises one image never made yet, or let go of for room, while
    // the rasters fit in the budget, never freeing one for it; false when
    // none is left (images the page has not read yet wait their turn). The
    // page calls it in idle moments, so that a first draw, or the next
    // screen's, rarely has to wait for a raster. After a resize only what
    // is drawn is made again.
    bool warm_one();
    // The rasters' pixels together, in bytes: past the budget as a frame
    // ends, those drawn longest ago are let go of, and those warmed and
    // never drawn after them; never one the frame drew.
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
        // Drawn only under opaque pictures for a while: its pixels are let
        // go of (they count for nothing) until a drawing of it shows.
        bool emptied = false;
        int hidden_frames = 0;
        std::uint64_t shown = 0;   // the last frame a drawing of it showed
        std::uint64_t settled = 0; // the last frame that counted it
    };
    // A drawing of a large raster this frame, as the page keeps it: its
    // place among the frame's drawings and its box, in pixels.
    struct kept {
        raster* r;
        int at;
        double box[4];
        bool covers; // hides what lies under it
    };
    struct cover {
        int at;
        double box[4];
    };
    raster* get(const sprite_info& sprite, double scale);
    void make(raster& r, const std::string& name);
    void release(raster& r);
    // Frees rasters drawn longest ago (never this frame's) until the rest
    // fit the budget. Called as a frame ends: the budget holds between frames.
    void keep_to_budget();
    // Notes where the drawing just kept of `r` lies and what it hides.
    void keep(raster& r, int before);
    bool hidden(const kept& k) const;
    // Rasters drawn this frame wholly hidden let go of their pixels, and
    // those shown again get them back.
    void settle_hidden();
    void look_at_soon(int id); // queued once for look_one()
    void fill(raster& r);
    // Warms `s` if it is to be warmed and fits; whether it was.
    bool warm(const sprite_info& s, double scale);

    view_transform xf_;
    const sprite_table* sprites_ = nullptr;
    std::vector<const sprite_info*> warm_first_;
    std::size_t warm_next_ = 0;
    std::unordered_set<const sprite_info*> blank_;
    bool framed_ = false; // the page's size is known once a frame began
    std::uint64_t frame_ = 0;
    // What a frame may spend making rasters of images it drew before.
    static constexpr double make_ms_a_frame = 6;
    double making_ms_ = 0;
    std::size_t bytes_ = 0;
    std::unordered_map<std::string, raster> rasters_;
    std::vector<kept> kept_;
    std::vector<cover> covers_;
    std::vector<int> look_at_; // rasters over large ones, not known opaque yet
    web_enlarged enlarged_;    // images drawn far above their raster's size
    std::string error_;
};

} // namespace sky
