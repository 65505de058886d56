/*
 * Translates SDL events into the shared finger slots, which update the game's input state.
 * set_geometry() stores the window's size and the screen layout, and handle() uses both to bring
 * mouse and touch positions to the layout's pixels. It therefore has to be called again whenever
 * the window or the layout changes, before further events are handled.
 */
#include "platform/sdl/sdl_input.hpp"

namespace sky {

std::optional<key> key_from_sdl(SDL_Keycode k) {
    // The cast relies on the first 26 values of key being the letters in order: SDLK_c minus
    // SDLK_a gives 2.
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
    // A size of zero or less is replaced by the layout's pixels, so the ratio in handle() becomes
    // 1 and a missing window size is never divided by.
    window_width_ = window_width > 0 ? window_width : layout.pixel_width;
    window_height_ = window_height > 0 ? window_height : layout.pixel_height;
    slots_.set_layout(layout);
}

void input_mapper::handle(const SDL_Event& e, input_state& in) {
    // Mouse coordinates are in window points; on a high-density display the
    // layout is in pixels.
    const screen_layout& layout = slots_.layout();
    // With a window 480 points wide over a layout of 960 pixels, px is 2 and a click at x = 100
    // lands at pixel 200.
    const double px = static_cast<double>(layout.pixel_width) / window_width_;
    const double py = static_cast<double>(layout.pixel_height) / window_height_;
    // Fingers come as fractions of the window.
    const auto fx = [&] { return e.tfinger.x * layout.pixel_width; };
    const auto fy = [&] { return e.tfinger.y * layout.pixel_height; };
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL makes up a mouse event for every touch: the finger already counted.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (e.type == SDL_MOUSEBUTTONDOWN)
            slots_.mouse_down(e.button.x * px, e.button.y * py, in);
        else
            slots_.mouse_up(e.button.x * px, e.button.y * py, in);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        slots_.mouse_move(e.motion.x * px, e.motion.y * py, in);
        break;
    case SDL_FINGERDOWN:
        slots_.finger_down(e.tfinger.fingerId, fx(), fy(), in);
        break;
    case SDL_FINGERMOTION:
        slots_.finger_move(e.tfinger.fingerId, fx(), fy(), in);
        break;
    case SDL_FINGERUP:
        slots_.finger_up(e.tfinger.fingerId, fx(), fy(), in);
        break;
    case SDL_KEYDOWN:
        // Keys without a counterpart in the game stop here. Auto-repeated presses do pass, as the
        // repeat flag is not looked at.
        if (auto k = key_from_sdl(e.key.keysym.sym)) slots_.key_down(*k, in);
        break;
    case SDL_KEYUP:
        if (auto k = key_from_sdl(e.key.keysym.sym)) slots_.key_up(*k, in);
        break;
    default:
        break;
    }
}

} // namespace sky
