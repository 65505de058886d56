// What the recorder writes reads back as the input the game saw: random
// mouse, finger, key and controller traffic through the windowed backends'
// finger and controller slots, written as script text frame by frame and
// played back, gives every frame the same points, edges, positions, keys and
// controller buttons, Space and Backspace held by the keyboard and the
// controllers at once among them.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "app/input_recorder.hpp"
#include "app/input_script.hpp"
#include "platform/window/finger_slots.hpp"
#include "platform/window/pad_slots.hpp"

namespace sky::test {
namespace {

// Positions with every bit used, as a scaled window gives them.
double odd_position(std::mt19937_64& rng) {
    return std::uniform_real_distribution<double>(-40, 900)(rng);
}

// One frame's worth of random backend events, a few at a time, so that
// downs and ups within one frame and several fingers at once all happen,
// and the controllers' buttons among them.
void random_events(std::mt19937_64& rng, finger_slots& slots, pad_slots& pads, input_state& in) {
    const int n = std::uniform_int_distribution<int>(0, 4)(rng);
    for (int i = 0; i < n; ++i) {
        const double x = odd_position(rng), y = odd_position(rng);
        const std::int64_t finger = std::uniform_int_distribution<int>(0, 6)(rng);
        // Space and Backspace often, as the controllers' Start and Back hold
        // them too.
        const int any = std::uniform_int_distribution<int>(0, key_count + 3)(rng);
        const key k =
            any < key_count ? static_cast<key>(any) : (any % 2 ? key::space : key::backspace);
        switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
        case 0:
            slots.mouse_down(x, y, in);
            break;
        case 1:
            slots.mouse_up(x, y, in);
            break;
        case 2:
            slots.mouse_move(x, y, in);
            break;
        case 3:
            slots.finger_down(finger, x, y, in);
            break;
        case 4:
            slots.finger_move(finger, x, y, in);
            break;
        case 5:
            slots.finger_up(finger, x, y, in);
            break;
        case 6:
            slots.key_down(k, in);
            break;
        case 7:
            slots.key_up(k, in);
            break;
        case 8:
            if (std::uniform_int_distribution<int>(0, 20)(rng) == 0) slots.release_all(in);
            break;
        default:
            break; // a quiet moment
        }
    }
    const int buttons = std::uniform_int_distribution<int>(0, 3)(rng);
    for (int i = 0; i < buttons; ++i) {
        // Three controllers, so that buttons change hands as they come and
        // go, and one that is not heard moves up into second place.
        const std::int64_t pad = std::uniform_int_distribution<int>(0, 2)(rng);
        // Every button, Start and Back (the keys Space and Backspace) too.
        const auto button = static_cast<pad_button>(std::uniform_int_distribution<int>(0, 7)(rng));
        switch (std::uniform_int_distribution<int>(0, 4)(rng)) {
        case 0:
        case 1:
            pads.button(pad, button, std::uniform_int_distribution<int>(0, 1)(rng) == 1, in);
            break;
        case 2:
            if (std::uniform_int_distribution<int>(0, 6)(rng) == 0) pads.disconnect(pad, in);
            pads.connect(pad, in);
            break;
        case 3:
            if (std::uniform_int_distribution<int>(0, 20)(rng) == 0) pads.release_all(in);
            break;
        default:
            break;
        }
    }
}

TEST(input_recorder, random_backend_input_plays_back_the_same_in_every_frame) {
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937_64 rng(seed);
        finger_slots slots;
        pad_slots pads;
        slots.set_layout(screen_layout::fit(1080, 1800)); // a scaled window
        input_state live, replayed;
        input_recorder recorder;
        std::string text;
        constexpr int frames = 3000;
        // Frames of the hard cases, so that the traffic is known to hold them.
        int down_and_up = 0, up_and_down = 0, two_held = 0, key_tapped = 0;
        int pad_tapped = 0, pad_pressed_again = 0, pad_changed_hands = 0;
        int held_by_both = 0; // Space or Backspace, by the keyboard and a controller
        input_state before;   // the last frame's, its edges cleared
        for (int f = 0; f < frames; ++f) {
            random_events(rng, slots, pads, live);
            // The recorded lines go through the script's text and back.
            std::string lines;
            for (const input_event& e : recorder.frame(f, live))
                lines += script_line(e);
            parsed_script script = parse_input_script(lines);
            ASSERT_FALSE(script.error) << script.error->message << " in\n" << lines;
            input_player(std::move(script.events)).apply(f, replayed);
            ASSERT_TRUE(same_input(live, replayed)) << "frame " << f << ":\n" << lines;
            text += lines;
            int held = 0;
            for (const touch_point& t : live.touch) {
                down_and_up += t.pressed && t.released && !t.held;
                up_and_down += t.pressed && t.released && t.held;
                held += t.held;
            }
            two_held += held >= 2;
            for (int k = 0; k < key_count; ++k) {
                key_tapped += live.key_pressed[k] && !live.key_held[k];
                held_by_both += live.key_holders[k] == (keyboard_holds | pad_holds);
            }
            for (std::size_t p = 0; p < live.pad.size(); ++p) {
                const pad_press& now = live.pad[p];
                pad_tapped += now.pressed && !now.held;
                pad_pressed_again += now.pressed && before.pad[p].held;
                pad_changed_hands += !now.pressed && now.held && !before.pad[p].held;
            }
            live.end_frame();
            before = live;
            replayed.end_frame();
        }
        // And the whole text at once, as a replay reads it.
        parsed_script whole = parse_input_script(text);
        ASSERT_FALSE(whole.error);
        EXPECT_GT(down_and_up, 0);
        EXPECT_GT(up_and_down, 0);
        EXPECT_GT(two_held, 0);
        EXPECT_GT(key_tapped, 0);
        EXPECT_GT(pad_tapped, 0);
        EXPECT_GT(pad_pressed_again, 0);
        EXPECT_GT(pad_changed_hands, 0);
        EXPECT_GT(held_by_both, 0);
    }
}

TEST(input_recorder, a_frame_with_nothing_new_writes_nothing) {
    finger_slots slots;
    input_state in;
    input_recorder recorder;
    slots.mouse_down(100, 200, in);
    slots.key_down(key::z, in);
    EXPECT_EQ(recorder.frame(0, in).size(), 2u);
    in.end_frame();
    EXPECT_TRUE(recorder.frame(1, in).empty()) << "a held point and key are not said again";
}

} // namespace
} // namespace sky::test
