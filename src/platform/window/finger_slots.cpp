/*
 * Turns mouse, finger and key events into held states and press or release marks in the caller's
 * input state. Between events it remembers which finger id has which touch point and whether the
 * mouse holds point 0, so later moves and releases reach the point their press took. Positions go
 * through the layout set last, which therefore has to be current before events are passed in.
 */
#include "platform/window/finger_slots.hpp"

namespace sky {

namespace {

// Marks a press only on the change from up to down. The marks are not cleared here, so a tap that
// starts and ends between two frames leaves both pressed and released set.
void press(touch_point& t) {
    if (!t.held) t.pressed = true;
    t.held = true;
}

void release(touch_point& t) {
    if (t.held) t.released = true;
    t.held = false;
}

} // namespace

void finger_slots::set_position(touch_point& t, double pixel_x, double pixel_y) const {
    const point s = layout_.to_screen({pixel_x, pixel_y});
    t.screen_x = s.x;
    t.screen_y = s.y;
    // Until the world maps it through the views, it is where it is on screen.
    t.x = s.x;
    t.y = s.y;
}

std::optional<std::size_t> finger_slots::slot_of(std::int64_t id) const {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == id) return i;
    return std::nullopt;
}

void finger_slots::mouse_down(double pixel_x, double pixel_y, input_state& in) {
    // The button is not noted as down either, so the matching mouse_up() does nothing and cannot
    // release the finger's point.
    if (fingers_[0]) return;
    set_position(in.touch[0], pixel_x, pixel_y);
    press(in.touch[0]);
    mouse_down_ = true;
}

void finger_slots::mouse_up(double pixel_x, double pixel_y, input_state& in) {
    if (!mouse_down_) return;
    set_position(in.touch[0], pixel_x, pixel_y);
    release(in.touch[0]);
    mouse_down_ = false;
}

void finger_slots::mouse_move(double pixel_x, double pixel_y, input_state& in) {
    if (fingers_[0]) return;
    set_position(in.touch[0], pixel_x, pixel_y);
}

void finger_slots::finger_down(std::int64_t id, double pixel_x, double pixel_y, input_state& in) {
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        auto& slot = fingers_[i];
        // With the mouse down the first finger gets point 1. If fingers hold 0 and 1 and the first
        // lifts, the next one takes 0 again.
        if (slot || (i == 0 && mouse_down_)) continue;
        slot = id;
        touch_point& t = in.touch[i];
        set_position(t, pixel_x, pixel_y);
        press(t);
        break;
    }
}

void finger_slots::finger_move(std::int64_t id, double pixel_x, double pixel_y, input_state& in) {
    // A finger that found no free point has no slot, so its moves and its release are ignored.
    if (auto i = slot_of(id)) set_position(in.touch[*i], pixel_x, pixel_y);
}

void finger_slots::finger_up(std::int64_t id, double pixel_x, double pixel_y, input_state& in) {
    if (auto i = slot_of(id)) {
        touch_point& t = in.touch[*i];
        set_position(t, pixel_x, pixel_y);
        release(t);
        // Forgotten only after the release is marked; from here on the point is free for another
        // finger or the mouse.
        fingers_[*i].reset();
    }
}

// The keyboard's hold of a key is its own: a controller's Start holding
// Space too keeps Space held when the keyboard lets go.
void finger_slots::key_down(key k, input_state& in) {
    if (in.hold_key(k, keyboard_holds, true)) in.key_pressed[static_cast<std::size_t>(k)] = true;
}

void finger_slots::key_up(key k, input_state& in) {
    in.hold_key(k, keyboard_holds, false);
}

void finger_slots::release_all(input_state& in) {
    for (int k = 0; k < key_count; ++k)
        in.hold_key(static_cast<key>(k), keyboard_holds, false);
    for (auto& t : in.touch)
        release(t);
    // With the ids forgotten, a late move or release from a finger that was down finds no slot and
    // changes nothing.
    fingers_.fill(std::nullopt);
    mouse_down_ = false;
}

} // namespace sky
