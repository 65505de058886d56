#pragma once
// What the players did this frame, in play-area units. The backend fills it
// before each frame (the mouse's left button is touch point 0); the runtime
// hands it to the input reactions.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace sky {

enum class key : std::uint8_t {
    a,
    b,
    c,
    d,
    e,
    f,
    g,
    h,
    i,
    j,
    k,
    l,
    m,
    n,
    o,
    p,
    q,
    r,
    s,
    t,
    u,
    v,
    w,
    x,
    y,
    z,
    space,
    backspace,
    count
};

inline constexpr int key_count = static_cast<int>(key::count);

// "A".."Z", "SPACE", "BACKSPACE"; nullopt for anything else.
std::optional<key> key_from_name(std::string_view name);
std::string_view key_name(key k);

inline constexpr int touch_points = 5;

// Game controllers play for two players at most; which controller's button
// plays for whom is the backend's to sort (pad_slots.hpp).
inline constexpr int pad_players = 2;

// A player's controller buttons as one: held while any of them is down, and
// pressed in a frame in which one of them went down.
struct pad_press {
    bool held = false;
    bool pressed = false;
};

struct touch_point {
    bool held = false;    // down now
    bool pressed = false; // went down this frame
    bool released = false;
    double x = 0, y = 0; // play-area units, mapped through the view it lies in
    // Where it is on the undivided screen (480 x 800 screen units), before any
    // view mapping; the runtime maps it when views are on.
    double screen_x = 0, screen_y = 0;
};

// The devices that can hold a key, one bit each in input_state::key_holders.
inline constexpr std::uint8_t keyboard_holds = 1, pad_holds = 2;

struct input_state {
    std::array<touch_point, touch_points> touch{};
    std::array<bool, key_count> key_held{};
    std::array<bool, key_count> key_pressed{};
    // Who holds each key, for the backends in which two devices hold one key
    // (the keyboard's Space and a controller's Start): the key is held while
    // any of them holds it, so that one letting go neither drops nor revives
    // the other's hold. The game reads key_held alone.
    std::array<std::uint8_t, key_count> key_holders{};
    // The controllers' action buttons. The world makes each press a press
    // anywhere, and each hold a hold, at its pad point; no touch point is
    // taken, so what reads the touch points never sees them.
    std::array<pad_press, pad_players> pad{};

    // Clears the edges (pressed/released) after a frame has seen them.
    void end_frame();
    // Starts or ends `holder`'s hold of `k` (no press: that is the caller's);
    // whether `holder` did not hold it before.
    bool hold_key(key k, std::uint8_t holder, bool down);
    bool held(key k) const { return key_held[static_cast<int>(k)]; }
    bool pressed(key k) const { return key_pressed[static_cast<int>(k)]; }
};

} // namespace sky
