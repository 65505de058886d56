#include "platform/sdl/sdl_input.hpp"

namespace sky {

std::optional<key> key_from_sdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<key>(k - SDLK_a);
    if (k == SDLK_SPACE) return key::space;
    if (k == SDLK_BACKSPACE || k == SDLK_AC_BACK) return key::backspace;
    return std::nullopt;
}

bool is_fullscreen_toggle(const SDL_KeyboardEvent& e) {
    if (e.keysym.sym == SDLK_F11) return true;
    return (e.keysym.sym == SDLK_RETURN || e.keysym.sym == SDLK_KP_ENTER) &&
           (e.keysym.mod & KMOD_ALT);
}

void input_mapper::set_geometry(int window_width, int window_height, const screen_layout& layout) {
    window_width_ = window_width > 0 ? window_width : layout.pixel_width;
    window_height_ = window_height > 0 ? window_height : layout.pixel_height;
    layout_ = layout;
}

void input_mapper::set_position(touch_point& t, double pixel_x, double pixel_y) const {
    const point s = layout_.to_screen({pixel_x, pixel_y});
    t.screen_x = s.x;
    t.screen_y = s.y;
    // Until the world maps it through the views, it is where it is on screen.
    t.x = s.x;
    t.y = s.y;
}

void input_mapper::press(touch_point& t) const {
    if (!t.held) t.pressed = true;
    t.held = true;
}

void input_mapper::release(touch_point& t) const {
    if (t.held) t.released = true;
    t.held = false;
}

void input_mapper::handle(const SDL_Event& e, input_state& in) {
    // Mouse coordinates are in window points; on a high-density display the
    // layout is in pixels.
    const double px = static_cast<double>(layout_.pixel_width) / window_width_;
    const double py = static_cast<double>(layout_.pixel_height) / window_height_;
    touch_point& zero = in.touch[0];
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
            fingers_[0])
            break;
        set_position(zero, e.button.x * px, e.button.y * py);
        press(zero);
        mouse_down_ = true;
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
            !mouse_down_)
            break;
        set_position(zero, e.button.x * px, e.button.y * py);
        release(zero);
        mouse_down_ = false;
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || fingers_[0]) break;
        set_position(zero, e.motion.x * px, e.motion.y * py);
        break;
    case SDL_FINGERDOWN: {
        // The mouse holds point 0 while its button is down.
        for (int i = 0; i < touch_points; ++i) {
            auto& slot = fingers_[static_cast<std::size_t>(i)];
            if (slot || (i == 0 && mouse_down_)) continue;
            slot = e.tfinger.fingerId;
            touch_point& t = in.touch[static_cast<std::size_t>(i)];
            set_position(t, e.tfinger.x * layout_.pixel_width, e.tfinger.y * layout_.pixel_height);
            press(t);
            break;
        }
        break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        for (int i = 0; i < touch_points; ++i) {
            auto& slot = fingers_[static_cast<std::size_t>(i)];
            if (slot != e.tfinger.fingerId) continue;
            touch_point& t = in.touch[static_cast<std::size_t>(i)];
            set_position(t, e.tfinger.x * layout_.pixel_width, e.tfinger.y * layout_.pixel_height);
            if (e.type == SDL_FINGERUP) {
                release(t);
                slot.reset();
            }
            break;
        }
        break;
    case SDL_KEYDOWN:
        if (auto k = key_from_sdl(e.key.keysym.sym)) {
            const auto i = static_cast<std::size_t>(*k);
            if (!in.key_held[i]) in.key_pressed[i] = true;
            in.key_held[i] = true;
        }
        break;
    case SDL_KEYUP:
        if (auto k = key_from_sdl(e.key.keysym.sym))
            in.key_held[static_cast<std::size_t>(*k)] = false;
        break;
    default:
        break;
    }
}

void input_mapper::release_all(input_state& in) {
    in.key_held.fill(false);
    for (auto& t : in.touch)
        release(t);
    fingers_.fill(std::nullopt);
    mouse_down_ = false;
}

} // namespace sky
