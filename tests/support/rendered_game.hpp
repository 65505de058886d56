#pragma once
// A game harness whose frames the desktop backend draws with the game's own
// images on an offscreen software surface, so that a test can check what the
// player sees, pixel by pixel.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sdl_platform.hpp"
#include "support/harness.hpp"

namespace sky::test {

// One composed frame, read back whole.
struct picture {
    int width = 0, height = 0;
    std::vector<rgb> pixels; // row by row
    rgb at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

class rendered_game {
  public:
    // A window of width x height pixels; the record file holds `save1`.
    rendered_game(int width, int height, std::uint64_t seed,
                  std::map<std::string, double> save1 = {});

    game_harness h;
    // False (with the reason in `error`) when the surface or the images failed.
    bool ready() const { return platform_ != nullptr; }
    std::string error;

    picture grab();
    // The pixel at the middle of a play-area unit, the play area filling the
    // screen (no split views).
    rgb unit(const picture& pic, double x, double y) const;
    const screen_layout& layout() const { return platform_->layout(); }

  private:
    std::unique_ptr<sdl_platform> platform_;
};

} // namespace sky::test
