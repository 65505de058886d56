/*
 * Holds rasters of enlarged images in one map keyed by sprite name and scale, each owning a page
 * image that is freed when its entry goes. get() picks the scale for a draw, makes that raster at
 * once if it is not there, and notes the following step, which warm_one() makes later. Both stamp
 * rasters with the frame counter that begin_frame() advances and judges age by, so begin_frame()
 * has to run before the frame's draws.
 */
#include "platform/web/web_enlarged.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

#include "platform/web/js_api.hpp"
#include "platform/web/raster_size.hpp"
#include "platform/window/enlarged_scale.hpp"

namespace sky {

web_enlarged::~web_enlarged() {
    for (auto& [k, r] : made_)
        sky_image_free(r.id);
}

web_enlarged::raster* web_enlarged::make(const sprite_info& sprite, double scale) {
    // The scale is matched exactly as a double. That works because a step's scale is worked out
    // from its number, so a step made ahead is found again here.
    const key k{std::string(sprite.name), scale};
    if (auto it = made_.find(k); it != made_.end()) return &it->second;
    raster r;
    const raster_size size = raster_size_of(sprite, scale);
    r.frames = size.frames;
    r.width = size.width;
    r.height = size.height;
    r.id = sky_image_raster(k.first.c_str(), r.width, r.height);
    if (r.id < 0) return nullptr; // missing: the ordinary raster tells
    r.drawn = frame_;
    return &(made_[k] = r);
}

const web_enlarged::raster* web_enlarged::get(const sprite_info& sprite, double pixel_scale,
                                              double factor, double alpha, double screen_pixels) {
    // Two screens of pixels: enough for the largest padlock, and a bound.
    const double most = 2 * screen_pixels;
    const double scale = enlarged_scale(sprite, pixel_scale, factor, most);
    if (scale == 0) return nullptr;
    const double reach = growth_.reach(sprite, factor, alpha);
    raster* r = make(sprite, scale);
    if (!r) return nullptr;
    r->drawn = frame_;
    r->ahead = false;
    // At factor 3 the step is 4, a raster 4 times the screen's scale. The next is step 5, about
    // 5.66 times, asked for only if the image is expected to grow past 4.
    const double next = next_enlarged_scale(sprite, pixel_scale, scale, most, reach);
    if (next > 0 && !made_.contains({std::string(sprite.name), next})) {
        ahead_ = &sprite;
        ahead_scale_ = next;
    }
    return r;
}

bool web_enlarged::warm_one() {
    if (!ahead_) return false;
    if (!made_.contains({std::string(ahead_->name), ahead_scale_})) {
        if (raster* r = make(*ahead_, ahead_scale_)) r->ahead = true;
    }
    // Dropped even when the raster could not be made, so a missing image is not tried again until
    // get() asks for it.
    ahead_ = nullptr;
    return true;
}

void web_enlarged::begin_frame() {
    ++frame_;
    growth_.begin_frame();
    // A step an image has grown (or shrunk) out of goes at once: only the
    // steps drawn in the last frame are kept, for each image drawn then.
    std::set<std::string_view> drawn_last;
    for (const auto& [k, r] : made_)
        if (r.drawn + 1 == frame_) drawn_last.insert(k.first);
    for (auto it = made_.begin(); it != made_.end();) {
        // A raster made ahead is spared here: its image is being drawn at another step, which
        // would otherwise free it before its first use.
        const bool left = !it->second.ahead && it->second.drawn + 1 < frame_ &&
                          drawn_last.contains(it->first.first);
        // Last drawn in frame 10, a raster stays through frame 40 and goes in 41. The names in
        // drawn_last point into keys of rasters drawn last frame, which neither test erases, so
        // they stay valid during the loop.
        if (left || frame_ - it->second.drawn > keep_frames) {
            sky_image_free(it->second.id);
            it = made_.erase(it);
        } else {
            ++it;
        }
    }
}

std::size_t web_enlarged::pixels() const {
    std::size_t n = 0;
    for (const auto& [k, r] : made_)
        n += static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height);
    return n;
}

} // namespace sky
