#pragma once
// The sprite table: one row per image, the one source for drawing and for
// collisions. Sizes are in play-area units at scale 1; the mask box is given
// relative to the image's top-left corner, like the origin.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace sky {

struct box {
    double left = 0, top = 0, right = 0, bottom = 0;
};

struct sprite_info {
    std::string_view name;
    double width = 0, height = 0;      // one frame, play-area units
    double origin_x = 0, origin_y = 0; // from the frame's top-left
    int frames = 1;
    double anim_speed = 0; // frames advanced per game frame
    box mask{};            // collision box, from the frame's top-left
    bool has_mask = true;  // false: the image never collides
};

class sprite_table {
  public:
    explicit sprite_table(std::span<const sprite_info> rows);
    // nullptr when the name is unknown; the first row of a name wins.
    const sprite_info* find(std::string_view name) const;
    std::span<const sprite_info> rows() const { return rows_; }

  private:
    std::span<const sprite_info> rows_;
    // Draws look images up by name many times a frame: an open-addressed
    // hash of row numbers (-1 empty), twice as many slots as rows or more.
    std::vector<int> slots_;
    std::size_t mask_ = 0;
    int shift_ = 61; // 64 - log2(slots)
};

} // namespace sky
