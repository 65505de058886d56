#pragma once
// Pointer, fingers and keys into the game's input state, the same on every
// windowed backend. The left mouse button is touch point 0; fingers take the
// free touch points 0 to 4 in the order they arrive, and a sixth finger is
// ignored until one lifts. The mouse holds point 0 while its button is down,
// and a finger on point 0 holds it against the mouse. Positions arrive in the
// window's pixels and are kept in screen units (480 x 800, bars outside);
// the world maps them through the views.
#include <array>
#include <cstdint>
#include <optional>

#include "platform/runtime/input.hpp"
#include "platform/window/screen_layout.hpp"

namespace sky {

class finger_slots {
  public:
    void set_layout(const screen_layout& layout) { layout_ = layout; }
    const screen_layout& layout() const { return layout_; }

    void mouse_down(double pixel_x, double pixel_y, input_state& in);
    void mouse_up(double pixel_x, double pixel_y, input_state& in);
    void mouse_move(double pixel_x, double pixel_y, input_state& in);
    void finger_down(std::int64_t id, double pixel_x, double pixel_y, input_state& in);
    void finger_move(std::int64_t id, double pixel_x, double pixel_y, input_state& in);
    void finger_up(std::int64_t id, double pixel_x, double pixel_y, input_state& in);
    void key_down(key k, input_state& in);
    void key_up(key k, input_state& in);
    // Lets go of every key and point, as when the window loses the focus
    // and the matching releases would never arrive.
    void release_all(input_state& in);

  private:
    void set_position(touch_point& t, double pixel_x, double pixel_y) const;
    std::optional<std::size_t> slot_of(std::int64_t id) const;

    screen_layout layout_ = screen_layout::fit(480, 800);
    bool mouse_down_ = false;
    std::array<std::optional<std::int64_t>, touch_points> fingers_{};
};

} // namespace sky
