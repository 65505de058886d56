// Game controllers into the game's input: which player each button of which
// controller plays for, Start and Back as keys, and what happens to held
// buttons as controllers come and go, and the keys a controller and the
// keyboard both hold.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/window/finger_slots.hpp"
#include "platform/window/pad_slots.hpp"

namespace sky {
namespace {

// Feeds button events from made-up controller ids through pad_slots and reads what comes out in
// the shared input_state. The helpers take an index into ids, and the order of connecting decides
// which controller is first and which second. A press shows until end_frame and a hold lasts
// beyond it, so the tests call end_frame wherever an old press must not pass for a new one. Events
// come one by one through button, or as a whole polled state through set_buttons.
constexpr std::array<std::int64_t, 3> ids{11, 22, 33};

// One bit per button, placed by its enum value, which is the form set_buttons takes. The masks of
// several buttons are joined with |.
std::uint32_t mask(pad_button b) {
    return 1u << static_cast<unsigned>(b);
}

struct slots_fixture : ::testing::Test {
    // Connects ids in order, so index 0 becomes the first controller. n may be at most 3, the size
    // of ids.
    void plug(int n) {
        for (int i = 0; i < n; ++i)
            s.connect(ids[static_cast<std::size_t>(i)], in);
    }
    // The index is not checked against what is plugged in: a test may send a button for a
    // controller that has already gone.
    void down(int pad, pad_button b) { s.button(ids[static_cast<std::size_t>(pad)], b, true, in); }
    void up(int pad, pad_button b) { s.button(ids[static_cast<std::size_t>(pad)], b, false, in); }
    bool held(int player) const { return in.pad[static_cast<std::size_t>(player)].held; }
    bool pressed(int player) const { return in.pad[static_cast<std::size_t>(player)].pressed; }
    // New for each test, as gtest builds a fixture per test. Tests that loop over cases have to
    // reset both by hand.
    pad_slots s;
    input_state in;
};

using pad_routes = slots_fixture;

TEST_F(pad_routes, each_button_plays_for_its_player_or_is_a_key) {
    using enum pad_button;
    // The same button can change player with the number plugged in: pad 0's right shoulder expects
    // player 1 with one controller and player 0 with two.
    const struct {
        const char* what;
        int plugged, pad;
        pad_button button;
        int player;              // -1: no player's button
        std::optional<key> key_; // the key it is
    } cases[] = {
        {"a lone controller's A", 1, 0, a, 0, {}},
        {"a lone controller's B", 1, 0, b, 0, {}},
        {"a lone controller's X", 1, 0, x, 0, {}},
        {"a lone controller's Y", 1, 0, y, 0, {}},
        {"a lone controller's left shoulder", 1, 0, left_shoulder, 0, {}},
        {"a lone controller's right shoulder", 1, 0, right_shoulder, 1, {}},
        {"the first of two, right shoulder", 2, 0, right_shoulder, 0, {}},
        {"the second of two, A", 2, 1, a, 1, {}},
        {"the second of two, left shoulder", 2, 1, left_shoulder, 1, {}},
        {"the second of two, right shoulder", 2, 1, right_shoulder, 1, {}},
        {"a third controller's A", 3, 2, a, -1, {}},
        {"Start", 1, 0, start, -1, key::space},
        {"the second's Back", 2, 1, back, -1, key::backspace},
        {"a third controller's Start", 3, 2, start, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Controllers left from the row before would change who is first: the row with three
        // plugged in is followed by one for a lone controller.
        s = {};
        in = {};
        plug(c.plugged);
        down(c.pad, c.button);
        // Both players are checked in every row, so a button that reached the wrong one as well
        // would fail. With player -1 neither may react.
        for (int p = 0; p < pad_players; ++p) {
            EXPECT_EQ(pressed(p), p == c.player) << "player " << p;
            EXPECT_EQ(held(p), p == c.player) << "player " << p;
        }
        // An empty optional equals no key, so rows with {} expect both keys to stay up.
        for (key k : {key::space, key::backspace}) {
            EXPECT_EQ(in.pressed(k), c.key_ == k) << key_name(k);
            EXPECT_EQ(in.held(k), c.key_ == k) << key_name(k);
        }
        // Clears the press first, so that the checks after the release would catch a press made by
        // letting go.
        in.end_frame();
        up(c.pad, c.button);
        EXPECT_FALSE(held(0) || held(1) || pressed(0) || pressed(1));
        EXPECT_FALSE(in.held(key::space) || in.held(key::backspace));
    }
}

TEST_F(pad_routes, every_button_that_goes_down_is_a_press_of_its_own) {
    plug(1);
    down(0, pad_button::a);
    in.end_frame();
    down(0, pad_button::a); // told twice: still the same press
    EXPECT_FALSE(pressed(0));
    down(0, pad_button::b);
    EXPECT_TRUE(pressed(0)) << "a second button while the first is held is a new tap";
    in.end_frame();
    up(0, pad_button::a);
    EXPECT_TRUE(held(0)) << "B still holds";
    up(0, pad_button::b);
    EXPECT_FALSE(held(0));
}

using pad_plugging = slots_fixture;

TEST_F(pad_plugging, a_controller_that_goes_lets_go_of_what_it_held) {
    plug(2);
    down(0, pad_button::a);
    down(0, pad_button::start);
    down(1, pad_button::y);
    in.end_frame();
    // The second goes first, because losing the first would move the second into its place and
    // blur whose hold ended.
    s.disconnect(ids[1], in);
    EXPECT_FALSE(held(1));
    EXPECT_TRUE(held(0));
    s.disconnect(ids[0], in);
    EXPECT_FALSE(held(0));
    EXPECT_FALSE(in.held(key::space));
    EXPECT_EQ(s.connected(), 0);
    // Its release coming late changes nothing.
    up(0, pad_button::a);
    EXPECT_FALSE(pressed(0) || held(0));
}

TEST_F(pad_plugging, when_the_first_goes_the_second_plays_for_player_one_without_a_press) {
    plug(2);
    down(1, pad_button::x);
    in.end_frame();
    // X was held for player index 1. With the first gone its controller moves up, and the hold
    // moves to index 0 with it.
    s.disconnect(ids[0], in);
    EXPECT_TRUE(held(0));
    EXPECT_FALSE(pressed(0)) << "taking over a held button is no tap";
    EXPECT_FALSE(held(1));
    down(1, pad_button::right_shoulder);
    EXPECT_TRUE(pressed(1)) << "now alone, its right shoulder plays for player two";
    // A new second controller takes the right shoulder back for player one.
    in.end_frame();
    // X still holds for player one whatever the shoulder does, so the telling check is that player
    // two's hold ends.
    s.connect(ids[2], in);
    EXPECT_TRUE(held(0));
    EXPECT_FALSE(held(1));
    EXPECT_FALSE(pressed(0));
}

TEST_F(pad_plugging, losing_the_focus_lets_go_and_keeps_the_controllers) {
    plug(1);
    down(0, pad_button::left_shoulder);
    down(0, pad_button::back);
    // The left shoulder is never let go by hand. That its next down counts as a press shows that
    // release_all also forgets which buttons were down; otherwise it would be a repeat.
    s.release_all(in);
    EXPECT_FALSE(held(0));
    EXPECT_FALSE(in.held(key::backspace));
    in.end_frame();
    down(0, pad_button::left_shoulder);
    EXPECT_TRUE(pressed(0));
}

TEST_F(pad_plugging, a_polled_controller_comes_presses_holds_and_goes) {
    const std::uint32_t b = mask(pad_button::b), rb = mask(pad_button::right_shoulder);
    // No connect comes before this: an id not seen so far is connected by its first set_buttons,
    // even with an empty mask as for 7 below.
    s.set_buttons(5, b, in);
    EXPECT_EQ(s.connected(), 1);
    EXPECT_TRUE(pressed(0) && held(0));
    in.end_frame();
    // The mask is the full state, not a change. B is in both masks and gives no press; only the
    // newly set shoulder bit does.
    s.set_buttons(5, b | rb, in);
    EXPECT_FALSE(pressed(0)) << "B was down already";
    EXPECT_TRUE(pressed(1)) << "the lone controller's right shoulder";
    in.end_frame();
    s.set_buttons(7, 0, in); // a second one: the shoulder changes hands, unpressed
    EXPECT_TRUE(held(0));
    EXPECT_FALSE(held(1) || pressed(0) || pressed(1));
    const std::array<std::int64_t, 1> still{7};
    // Controllers missing from the list are dropped with their holds. 5 goes with B and the
    // shoulder down, and 7 stays with nothing held.
    s.keep_only(still, in);
    EXPECT_EQ(s.connected(), 1);
    EXPECT_FALSE(held(0) || held(1));
}

// Space and Backspace held by a controller and by the keyboard at once: one
// letting go leaves the other's hold, and no hold begins without a press.
TEST_F(pad_plugging, a_key_held_by_a_controller_and_the_keyboard_is_held_while_either_is) {
    // Writes into the same input_state as the controllers, so a key's hold there has two sources
    // that must not cancel each other.
    finger_slots keyboard;
    using enum pad_button;
    const auto kb_down = [&](key k) { keyboard.key_down(k, in); };
    const auto kb_up = [&](key k) { keyboard.key_up(k, in); };
    // Each row of five steps is one story told in order, and the expected values build on the
    // steps before. In the last, Back goes down while its controller is third and unheard; moving
    // up to second does not turn that into a hold, and only a fresh down does.
    const struct step {
        const char* what;
        std::function<void()> act;
        key k;
        bool held, pressed; // the key's after the step
    } cases[][5] = {
        {{"Start down", [&] { down(0, start); }, key::space, true, true},
         {"the keyboard's Space down and up", [&] { kb_down(key::space), kb_up(key::space); },
          key::space, true, true},
         {"another button", [&] { down(0, a); }, key::space, true, false},
         {"Start up", [&] { up(0, start); }, key::space, false, false},
         {"another button again", [&] { up(0, a); }, key::space, false, false}},
        {{"the keyboard's Backspace down", [&] { kb_down(key::backspace); }, key::backspace, true,
          true},
         {"Back down", [&] { down(1, back); }, key::backspace, true, true},
         {"the keyboard's Backspace up", [&] { kb_up(key::backspace); }, key::backspace, true,
          false},
         {"the focus goes from the keyboard", [&] { keyboard.release_all(in); }, key::backspace,
          true, false},
         {"the controller goes", [&] { s.disconnect(ids[1], in); }, key::backspace, false, false}},
        {{"the third's Back down, not heard", [&] { down(2, back); }, key::backspace, false, false},
         {"the first goes: the third is second", [&] { s.disconnect(ids[0], in); }, key::backspace,
          false, false},
         {"a button of the third", [&] { down(2, a); }, key::backspace, false, false},
         {"its Back up", [&] { up(2, back); }, key::backspace, false, false},
         {"and down, heard now", [&] { down(2, back); }, key::backspace, true, true}},
    };
    for (const auto& steps : cases) {
        // The steps capture by reference, so they act on these same objects after the reset. All
        // three are cleared together, since a hold left in one would show in the next story.
        s = {};
        in = {};
        keyboard = {};
        plug(3);
        for (const step& st : steps) {
            SCOPED_TRACE(st.what);
            st.act();
            EXPECT_EQ(in.held(st.k), st.held);
            // Has to be read before end_frame, which drops the press; the next step then expects
            // false unless it presses anew.
            EXPECT_EQ(in.pressed(st.k), st.pressed);
            in.end_frame();
        }
    }
}

} // namespace
} // namespace sky
