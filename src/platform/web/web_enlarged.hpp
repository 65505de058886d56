#pragma once
// Images drawn well above their raster's size (a padlock bursting to eleven
// times its own) drawn from rasters of the page's SVG made near the size
// they are shown, by the steps enlarged_scale() gives. The next step of a
// growing image is made in an idle moment (warm_one()), unless the image
// will be gone before it gets there; a step a frame
// needs now is made at once. A step the image has grown out of goes at
// once, any other raster once it has not been drawn for a second.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/runtime/sprite.hpp"
#include "platform/window/enlarged_scale.hpp"

namespace sky {

class web_enlarged {
  public:
    struct raster {
        int id = -1;
        int width = 0, height = 0, frames = 1; // all frames side by side
        std::uint64_t drawn = 0;
        bool ahead = false; // made ahead and not drawn yet
    };
    web_enlarged() = default;
    ~web_enlarged();
    web_enlarged(const web_enlarged&) = delete;
    web_enlarged& operator=(const web_enlarged&) = delete;

    // The raster for `sprite` drawn `factor` times its size at opacity
    // `alpha` on a screen of `pixel_scale` pixels a unit and `screen_pixels`
    // pixels in all, or nullptr when its ordinary raster serves. It lives
    // until begin_frame().
    const raster* get(const sprite_info& sprite, double pixel_scale, double factor, double alpha,
                      double screen_pixels);
    void begin_frame();
    // Makes the step asked for ahead, if any; false when there is none.
    bool warm_one();
    // Pixels held in rasters.
    std::size_t pixels() const;

    static constexpr std::uint64_t keep_frames = 30;

  private:
    using key = std::pair<std::string, double>;
    raster* make(const sprite_info& sprite, double scale);

    std::map<key, raster> made_;
    std::uint64_t frame_ = 0;
    enlarged_growth growth_;
    const sprite_info* ahead_ = nullptr;
    double ahead_scale_ = 0;
};

} // namespace sky
