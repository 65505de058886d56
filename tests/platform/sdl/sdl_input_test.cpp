// SDL's events into the game's input: the mouse as touch point 0, fingers in
// slots by arrival, no double count from made-up mouse events, positions
// through the letterbox and a high-density window, keys by name.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/sdl/sdl_input.hpp"

namespace sky {
namespace {

// Each test builds SDL events by hand with the small makers below and passes them straight to the
// code under test, so no window or event queue is involved. The mapper fixture keeps one
// input_mapper and one input_state for a whole test, because fingers and keys stay down from one
// feed to the next. Calling end_frame on the state marks the frame boundary: it clears pressed and
// released but leaves held as it was. The finger_slots table skips the mapper and its geometry and
// calls the slots directly.
SDL_Event mouse_button(Uint32 type, int x, int y, Uint32 which = 0,
                       Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Positions are in window points, as for the buttons, while finger() takes fractions of the
// window.
SDL_Event mouse_motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions from 0 to 1, so 0.5 across the 600-pixel window is pixel
// 300, which is 240 once the 60-pixel bar is taken off.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A non-zero repeat marks a key-down that the keyboard's auto-repeat made while the key was
// already down.
SDL_Event key_event(Uint32 type, SDL_Keycode k, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// A window 300 x 400 points shown at 600 x 800 pixels (a density of 2),
// wider than the screen's shape: bars of 60 pixels left and right.
class mapper : public ::testing::Test {
  protected:
    // The height sets the scale: 800 pixels for 800 units is one pixel a unit. The 480 units of
    // width then leave 600 - 480 = 120 pixels, split into the two bars. Mouse points are doubled
    // to pixels before the bar is taken off.
    void SetUp() override { m.set_geometry(300, 400, screen_layout::fit(600, 800)); }
    // Feeds without ending the frame, so presses and releases from several calls add up until the
    // test itself calls end_frame.
    void feed(const std::vector<SDL_Event>& events) {
        for (const auto& e : events)
            m.handle(e, in);
    }
    input_mapper m;
    input_state in;
};

TEST_F(mapper, left_button_is_touch_point_zero_in_screen_units) {
    feed({mouse_button(SDL_MOUSEBUTTONDOWN, 150, 200)}); // pixel (300, 400)
    // A reference, not a copy: the checks further down read the point as later events leave it.
    const touch_point& t = in.touch[0];
    EXPECT_TRUE(t.pressed);
    EXPECT_TRUE(t.held);
    EXPECT_DOUBLE_EQ(t.screen_x, 240);
    EXPECT_DOUBLE_EQ(t.screen_y, 400);

    in.end_frame();
    feed({mouse_motion(30, 0)}); // pixel (60, 0): the screen's top-left corner
    EXPECT_FALSE(t.pressed);
    EXPECT_TRUE(t.held);
    EXPECT_DOUBLE_EQ(t.screen_x, 0);
    EXPECT_DOUBLE_EQ(t.screen_y, 0);

    // Point 10 is pixel 20, and 20 - 60 = -40. Positions in the bars are not clamped to the
    // screen, and a release there still ends the touch.
    feed({mouse_button(SDL_MOUSEBUTTONUP, 10, 0)}); // in the left bar
    EXPECT_FALSE(t.held);
    EXPECT_TRUE(t.released);
    EXPECT_DOUBLE_EQ(t.screen_x, -40);

    // Other buttons are not touches.
    in.end_frame();
    feed({mouse_button(SDL_MOUSEBUTTONDOWN, 150, 200, 0, SDL_BUTTON_RIGHT)});
    EXPECT_FALSE(t.pressed);
    EXPECT_FALSE(t.held);
}

TEST_F(mapper, a_click_between_two_frames_still_presses) {
    // Both events land in the same frame. The release clears held but must leave pressed set, or a
    // quick click would be lost to a game that looks once a frame.
    feed({mouse_button(SDL_MOUSEBUTTONDOWN, 150, 200), mouse_button(SDL_MOUSEBUTTONUP, 150, 200)});
    EXPECT_TRUE(in.touch[0].pressed);
    EXPECT_FALSE(in.touch[0].held);
}

TEST_F(mapper, touches_never_count_twice_through_made_up_mouse_events) {
    // The finger is at unit (240, 400). The made-up mouse events at point (20, 20) would give
    // pixel (40, 40), unit (-20, 40), so a position taken from them would show at once.
    feed({finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f),
          mouse_button(SDL_MOUSEBUTTONDOWN, 20, 20, SDL_TOUCH_MOUSEID),
          mouse_motion(20, 20, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(in.touch[0].pressed);
    EXPECT_DOUBLE_EQ(in.touch[0].screen_x, 240) << "a made-up mouse event moved the touch";
    EXPECT_DOUBLE_EQ(in.touch[0].screen_y, 400);
    feed({mouse_button(SDL_MOUSEBUTTONUP, 20, 20, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(in.touch[0].held) << "a made-up mouse release let the finger go";
    for (int i = 1; i < touch_points; ++i)
        EXPECT_FALSE(in.touch[static_cast<std::size_t>(i)].held);
}

TEST_F(mapper, fingers_take_free_slots_in_order_and_a_sixth_is_ignored) {
    // The ids start at 10 so that none equals its slot number; a mapper that used the id as an
    // index would fail here.
    for (SDL_FingerID id = 10; id < 16; ++id)
        feed({finger(SDL_FINGERDOWN, id, 0.1f * static_cast<float>(id - 9), 0.25f)});
    for (int i = 0; i < touch_points; ++i) {
        const touch_point& t = in.touch[static_cast<std::size_t>(i)];
        EXPECT_TRUE(t.pressed && t.held) << "slot " << i;
        // finger 10 + i at x = 0.1 (i + 1) of 600 pixels, less the 60-pixel bar
        EXPECT_NEAR(t.screen_x, 60.0 * (i + 1) - 60, 1e-3) << "slot " << i;
        EXPECT_NEAR(t.screen_y, 200, 1e-3);
    }
    // The sixth finger (15) moving or lifting touches no slot.
    in.end_frame();
    // Finger 15 never got a slot, so its motion must not claim one and its lift must not release
    // another finger's.
    feed({finger(SDL_FINGERMOTION, 15, 0.9f, 0.9f), finger(SDL_FINGERUP, 15, 0.9f, 0.9f)});
    for (const auto& t : in.touch) {
        EXPECT_TRUE(t.held);
        EXPECT_FALSE(t.released);
    }
    // Slot 2 frees up; the next finger to arrive takes it.
    feed({finger(SDL_FINGERUP, 12, 0.3f, 0.25f)});
    EXPECT_TRUE(in.touch[2].released);
    EXPECT_FALSE(in.touch[2].held);
    in.end_frame();
    // Slots 0, 1, 3 and 4 are still held, so the new finger fills the gap at 2.
    feed({finger(SDL_FINGERDOWN, 20, 0.5f, 0.5f)});
    EXPECT_TRUE(in.touch[2].pressed);
    EXPECT_NEAR(in.touch[2].screen_x, 240, 1e-3);
    feed({finger(SDL_FINGERMOTION, 20, 0.6f, 0.5f)});
    EXPECT_NEAR(in.touch[2].screen_x, 300, 1e-3);
}

TEST_F(mapper, keys_by_name_and_the_back_key_as_backspace) {
    // F1 stands for keys the game has no name for.
    feed({key_event(SDL_KEYDOWN, SDLK_z), key_event(SDL_KEYDOWN, SDLK_AC_BACK),
          key_event(SDL_KEYDOWN, SDLK_SPACE), key_event(SDL_KEYDOWN, SDLK_F1)});
    EXPECT_TRUE(in.pressed(key::z) && in.held(key::z));
    EXPECT_TRUE(in.pressed(key::backspace));
    EXPECT_TRUE(in.pressed(key::space));
    in.end_frame();
    // Auto-repeat is not a new press; letting go ends the hold.
    feed({key_event(SDL_KEYDOWN, SDLK_z, 0, 1)});
    EXPECT_FALSE(in.pressed(key::z));
    EXPECT_TRUE(in.held(key::z));
    feed({key_event(SDL_KEYUP, SDLK_z)});
    EXPECT_FALSE(in.held(key::z));

    struct row {
        SDL_Keycode k;
        std::optional<key> want;
    };
    // A key the game does not use gives an empty optional, not some default key.
    for (const row& r :
         {row{SDLK_a, key::a}, row{SDLK_p, key::p}, row{SDLK_BACKSPACE, key::backspace},
          row{SDLK_RETURN, std::nullopt}, row{SDLK_1, std::nullopt}})
        EXPECT_EQ(key_from_sdl(r.k), r.want) << SDL_GetKeyName(r.k);
}

TEST_F(mapper, losing_the_focus_lets_go_of_everything) {
    feed({key_event(SDL_KEYDOWN, SDLK_g), finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
          finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f)});
    // Neither finger has sent an up event at this point. Had the mapper kept their ids, slots 0
    // and 1 would stay taken and finger 3 below would land in slot 2.
    m.release_all(in);
    EXPECT_FALSE(in.held(key::g));
    EXPECT_FALSE(in.touch[0].held);
    EXPECT_FALSE(in.touch[1].held);
    // The old fingers are forgotten: a new one starts again at slot 0.
    in.end_frame();
    feed({finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)});
    EXPECT_TRUE(in.touch[0].pressed);
}

// The slots themselves, as both windowed backends share them, the mouse
// among the fingers: after each sequence, which points are held and where.
TEST(finger_slots, the_mouse_holds_point_0_and_fingers_take_the_free_points_in_order) {
    enum class op { mouse_down, mouse_up, finger_down, finger_up };
    // The mouse operations do not read finger, so their rows put 0 there.
    struct event {
        op what;
        std::int64_t finger;
        double x;
    };
    // Works as a marker because each x in the table is positive.
    constexpr double free = -1;
    const struct {
        const char* what;
        // Applied in order within a single frame. In the double-lift case, finger 7 leaves point 0
        // and its second lift finds nothing to free; finger 9 then takes 0, and finger 10 takes 2
        // because finger 8 still holds 1.
        std::vector<event> events;
        std::array<double, touch_points> held_at; // x of each point, or free
    } cases[] = {
        {"a second finger takes point 1",
         {{op::finger_down, 7, 10}, {op::finger_down, 8, 20}},
         {10, 20, free, free, free}},
        {"a finger beside the held mouse takes point 1",
         {{op::mouse_down, 0, 10}, {op::finger_down, 7, 20}},
         {10, 20, free, free, free}},
        {"the mouse leaves a finger's point 0 alone",
         {{op::finger_down, 7, 10}, {op::mouse_down, 0, 30}},
         {10, free, free, free, free}},
        {"a mouse release leaves a finger's point 0 alone",
         {{op::finger_down, 7, 10}, {op::mouse_up, 0, 30}},
         {10, free, free, free, free}},
        {"letting the mouse go frees point 0 only",
         {{op::mouse_down, 0, 10}, {op::finger_down, 7, 20}, {op::mouse_up, 0, 10}},
         {free, 20, free, free, free}},
        {"a lifted finger's point goes to the next finger",
         {{op::finger_down, 7, 10},
          {op::finger_down, 8, 20},
          {op::finger_down, 9, 30},
          {op::finger_up, 8, 20},
          {op::finger_down, 10, 40}},
         {10, 40, 30, free, free}},
        {"a finger lifted twice frees its point once",
         {{op::finger_down, 7, 10},
          {op::finger_down, 8, 20},
          {op::finger_up, 7, 10},
          {op::finger_up, 7, 10},
          {op::finger_down, 9, 30},
          {op::finger_down, 10, 40}},
         {30, 20, 40, free, free}},
        {"the mouse takes point 0 once its finger lifts",
         {{op::finger_down, 7, 10}, {op::finger_up, 7, 10}, {op::mouse_down, 0, 50}},
         {50, free, free, free, free}},
    };
    for (const auto& c : cases) {
        // Fresh slots and input for each case, so no finger carries over into the next.
        finger_slots slots;
        input_state in;
        for (const event& e : c.events) {
            switch (e.what) {
            case op::mouse_down:
                slots.mouse_down(e.x, 100, in);
                break;
            case op::mouse_up:
                slots.mouse_up(e.x, 100, in);
                break;
            case op::finger_down:
                slots.finger_down(e.finger, e.x, 100, in);
                break;
            case op::finger_up:
                slots.finger_up(e.finger, e.x, 100, in);
                break;
            }
        }
        for (std::size_t i = 0; i < in.touch.size(); ++i) {
            const touch_point& t = in.touch[i];
            // A point that is not held may still carry its last position, so held is checked
            // before x. Exact comparison is fine, as these x values go in as screen units with no
            // scaling.
            EXPECT_EQ(t.held ? t.screen_x : free, c.held_at[i]) << c.what << ", point " << i;
        }
    }
}

// Either Alt key will do, with the main or the keypad Enter. Enter alone and Alt with another key
// must not switch.
TEST(sdl_keys, fullscreen_switch_is_f11_or_alt_enter) {
    struct row {
        SDL_Keycode k;
        Uint16 mod;
        bool want;
    };
    for (const row& r : {row{SDLK_F11, 0, true}, row{SDLK_RETURN, KMOD_LALT, true},
                         row{SDLK_RETURN, KMOD_RALT, true}, row{SDLK_KP_ENTER, KMOD_LALT, true},
                         row{SDLK_RETURN, 0, false}, row{SDLK_SPACE, KMOD_LALT, false}}) {
        SDL_Event e = key_event(SDL_KEYDOWN, r.k, r.mod);
        EXPECT_EQ(is_fullscreen_toggle(e.key), r.want) << SDL_GetKeyName(r.k) << " mod " << r.mod;
    }
}

} // namespace
} // namespace sky
