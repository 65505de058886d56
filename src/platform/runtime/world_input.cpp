// The input phase: this frame's touches, keys and controller buttons,
// gathered once, and handed to each entity that reacts to input.
#include <cstring>

#include "platform/runtime/world.hpp"

namespace sky {

namespace {
bool inside_box(const box& a, double px, double py) {
    return px >= a.left && px < a.right && py >= a.top && py < a.bottom;
}
} // namespace

void world::gather_input() {
    // Most frames have no finger and no key down: the whole phase is skipped.
    frame_input& f = frame_input_;
    f = {};
    for (int i = 0; i < touch_points; ++i) {
        const touch_point& t = input_.touch[static_cast<std::size_t>(i)];
        if (t.pressed) f.pressed[f.pressed_count++] = i;
        // A tap quicker than a frame (a trackpad tap, a fast click) is up
        // again before the frame sees it: it still holds in that frame.
        if ((t.held || t.pressed) && f.held < 0) f.held = i;
    }
    // Usually no key is down: two quick scans instead of 56 tests.
    const bool keys = std::memchr(input_.key_held.data(), true, input_.key_held.size()) ||
                      std::memchr(input_.key_pressed.data(), true, input_.key_pressed.size());
    for (int k = 0; keys && k < key_count; ++k) {
        if (input_.key_pressed[static_cast<std::size_t>(k)])
            f.keys_pressed[f.keys_pressed_count++] = static_cast<key>(k);
        if (input_.key_held[static_cast<std::size_t>(k)])
            f.keys_held[f.keys_held_count++] = static_cast<key>(k);
    }
    for (int p = 0; p < pad_players; ++p) {
        const pad_press& b = input_.pad[static_cast<std::size_t>(p)];
        if (b.pressed) f.pads_pressed[f.pads_pressed_count++] = p;
        f.pad_held = f.pad_held || b.held || b.pressed;
    }
    f.any = f.pressed_count > 0 || f.held >= 0 || f.keys_pressed_count > 0 ||
            f.keys_held_count > 0 || f.pads_pressed_count > 0 || f.pad_held;
}

void world::run_input(entity& e) {
    // A phone has many fingers: each one that lands is a tap, and any finger
    // resting on the screen holds.
    const frame_input& f = frame_input_;
    touching_ = e.kind_; // pixel() asks who reads
    for (int i = 0; i < f.pressed_count && e.alive_; ++i) {
        const touch_point& t = input_.touch[static_cast<std::size_t>(f.pressed[i])];
        if (auto b = e.bbox(); b && inside_box(*b, t.x, t.y)) e.press_image(*this, t.x, t.y);
    }
    for (int i = 0; i < f.pressed_count && e.alive_; ++i) {
        const touch_point& t = input_.touch[static_cast<std::size_t>(f.pressed[i])];
        e.press(*this, t.x, t.y);
    }
    // A controller's button is a tap on a spot the game chose: it lands on
    // no entity's image, and a finger's hold comes first.
    for (int i = 0; i < f.pads_pressed_count && e.alive_; ++i)
        e.press(*this, pad_point_.x, pad_point_.y);
    if (f.held >= 0 && e.alive_) {
        const touch_point& t = input_.touch[static_cast<std::size_t>(f.held)];
        e.held(*this, t.x, t.y);
    } else if (f.pad_held && e.alive_) {
        e.held(*this, pad_point_.x, pad_point_.y);
    }
    touching_ = nullptr;
    for (int i = 0; i < f.keys_pressed_count && e.alive_; ++i)
        e.key_press(*this, f.keys_pressed[i]);
    for (int i = 0; i < f.keys_held_count && e.alive_; ++i)
        e.key_held(*this, f.keys_held[i]);
    for (int i = 0; i < f.pads_pressed_count && e.alive_; ++i)
        e.button_press(*this, f.pads_pressed[i]);
}

} // namespace sky
