/*
 * Checks both halves of input scripts: parse_input_script turns text into events or into one error
 * with a line number and a message, and input_player hands those events to an input_state. The
 * first tests feed it broken text and look at the error; the last ones play good text frame by
 * frame. They drive the player in rising frame order, with end_frame before each apply, since the
 * pressed and released edges belong to one frame only.
 */
#include <gtest/gtest.h>

#include "app/input_script.hpp"

namespace sky::test {
namespace {

TEST(input_script, bad_lines_name_their_line) {
    const struct {
        const char* text;
        int line;
        const char* says;
    } cases[] = {
        {"0 fly 1 2", 1, "unknown verb"},
        {"# start\n\n3 press 10 x", 3, "bad coordinates"},
        {"0 press 10", 1, "takes 2 arguments"},
        {"5 tap 1 1\n4 tap 1 1", 2, "goes back"},
        {"0 touch 5 down 1 1", 1, "outside 0..4"},
        {"0 touch -1 up", 1, "outside 0..4"},
        {"0 key ENTER", 1, "unknown key name"},
        {"0 key z", 1, "unknown key name"},
        {"x press 1 1", 1, "bad frame number"},
        {"0 touch 1 wiggle", 1, "unknown touch action"},
        {"0 touch 1 down 3", 1, "takes X Y"},
        {"0 release now", 1, "takes 0 arguments"},
        {"0 press nan 3", 1, "bad coordinates"},
        {"0", 1, "missing verb"},
        // Frames past the longest run; the tap's or key's second half would overflow.
        {"1 tap 1 1\n9223372036854775807 tap 240 700", 2, "bad frame number"},
        {"9223372036854775807 key Z", 1, "use 0 to 1000000000"},
        {"1000000001 press 1 1", 1, "bad frame number"},
        {"99999999999999999999 press 1 1", 1, "bad frame number"},
        {"0 press 1e999 3", 1, "bad coordinates"},
        {"0 press 3 1e-400", 1, "bad coordinates"},
        {"0 press +3 1", 1, "bad coordinates"},
        {"0 pad 3 down", 1, "pad player \"3\" is outside 1..2"},
        {"0 pad 0 up", 1, "outside 1..2"},
        {"0 pad one down", 1, "outside 1..2"},
        {"0 pad 1 press", 1, "unknown pad action"},
        {"0 pad 1", 1, "needs a player"},
        {"0 pad 2 down 5 5", 1, "takes no more arguments"},
    };
    for (const auto& c : cases) {
        const parsed_script s = parse_input_script(c.text);
        ASSERT_TRUE(s.error) << c.text;
        EXPECT_EQ(s.error->line, c.line) << c.text;
        EXPECT_NE(s.error->message.find(c.says), std::string::npos)
            << c.text << " -> " << s.error->message;
        // One bad line discards the whole script: where "1 tap 1 1" is followed by a huge frame
        // number, the good first tap is not handed out either.
        EXPECT_TRUE(s.events.empty());
    }
}

TEST(input_script, messages_show_bytes_that_would_not_show_and_frames_are_digits_only) {
    using namespace std::string_literals;
    // The s suffix keeps the text after \0, which a plain C string would lose. The byte-order mark
    // has a literal of its own because \xBF followed directly by 0 would be read as one longer hex
    // escape.
    const struct {
        std::string text;
        std::string says;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "0 tap 1 1"s,
         "bad frame number \"\\xEF\\xBB\\xBF0\""},
        {"0 ta\0p 1 1"s, "unknown verb \"ta\\x00p\""},
        {"0 key \x1b[A"s, "unknown key name \"\\x1B[A\""},
        // One rule for frame numbers here and on the command line.
        {"-0 tap 1 1", "bad frame number \"-0\""},
        {"+5 tap 1 1", "bad frame number \"+5\""},
    };
    for (const auto& c : cases) {
        const parsed_script s = parse_input_script(c.text);
        ASSERT_TRUE(s.error) << c.says;
        EXPECT_NE(s.error->message.find(c.says), std::string::npos) << s.error->message;
        EXPECT_EQ(s.error->message.find('\0'), std::string::npos) << c.says;
    }
    EXPECT_FALSE(parse_input_script("007 tap 1 1").error) << "leading zeros are digits";
}

// A tap becomes two events, the press in its own frame and the release in the next. The limit of
// 1000000000 applies to the number written, so the release may land one frame past it.
TEST(input_script, the_last_frame_of_the_longest_run_still_takes_a_tap) {
    const parsed_script s = parse_input_script("1000000000 tap 240.5 .5e3");
    ASSERT_FALSE(s.error);
    ASSERT_EQ(s.events.size(), 2u);
    EXPECT_EQ(s.events[1].frame, 1'000'000'001);
    EXPECT_EQ(s.events[0].x, 240.5);
    EXPECT_EQ(s.events[0].y, 500);
}

TEST(input_script, says_ahead_whether_a_touch_can_be_down_next_frame) {
    // A headless frame is kept for a pixel read only when this says yes: a
    // wrong no would read a picture never drawn.
    const parsed_script s = parse_input_script("0 tap 240 700\n"
                                               "2 key Z\n"
                                               "3 touch 2 down 1 1\n"
                                               "5 touch 2 up\n"
                                               "7 press 5 6\n"
                                               "9 release\n");
    ASSERT_FALSE(s.error) << s.error->message;
    // The answer is yes when a touch is held now or goes down in the next frame. After frame 4
    // finger 2 is still held, so it is yes though the up comes in 5; after frame 1 only a key
    // comes next, so it is no.
    const struct {
        std::int64_t frame;
        bool down_next;
    } cases[] = {{0, true},  {1, false}, {2, true}, {3, true}, {4, true},
                 {5, false}, {6, true},  {7, true}, {8, true}, {9, false}};
    input_player p(s.events);
    input_state in;
    for (const auto& c : cases) {
        in.end_frame();
        p.apply(c.frame, in);
        EXPECT_EQ(p.touch_down_next(c.frame, in), c.down_next) << "after frame " << c.frame;
    }
}

TEST(input_script, events_reach_the_input_of_their_frame) {
    const parsed_script s = parse_input_script("# a start tap, a flap key and a second finger\n"
                                               "0 tap 240 700   # start\r\n"
                                               "2 key Z\n"
                                               "2 touch 1 down 100 750\n"
                                               "3 touch 1 move 110 740\n"
                                               "4 touch 1 up\n"
                                               "6 press 5 6\n"
                                               "6 move 7 8\n");
    ASSERT_FALSE(s.error) << s.error->message;
    input_player p(s.events);
    input_state in;
    // end_frame has to come first: after apply it would wipe the edges the checks look for.
    auto at = [&](std::int64_t f) {
        in.end_frame();
        p.apply(f, in);
    };
    at(0);
    EXPECT_TRUE(in.touch[0].pressed && in.touch[0].held);
    EXPECT_EQ(in.touch[0].screen_y, 700);
    at(1);
    EXPECT_FALSE(in.touch[0].held);
    EXPECT_TRUE(in.touch[0].released);
    at(2);
    EXPECT_TRUE(in.pressed(key::z) && in.held(key::z));
    EXPECT_TRUE(in.touch[1].pressed);
    at(3);
    // A key line is a tap as well: Z goes down in frame 2 and comes up in frame 3 without a line
    // of its own.
    EXPECT_FALSE(in.held(key::z));
    EXPECT_FALSE(in.touch[1].pressed);
    EXPECT_TRUE(in.touch[1].held);
    EXPECT_EQ(in.touch[1].screen_x, 110);
    at(4);
    EXPECT_FALSE(in.touch[1].held);
    // Frame 5 has no events but is still played, so the player sees every frame in turn.
    at(5);
    at(6);
    EXPECT_TRUE(in.touch[0].pressed);
    EXPECT_EQ(in.touch[0].screen_x, 7) << "a move in the same frame follows the press";
}

} // namespace
} // namespace sky::test
