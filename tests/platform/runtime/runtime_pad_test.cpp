// Controller buttons in the input phase: each player's press is a press
// anywhere at the world's pad point, on no image, and then a button press
// for that player; a held button holds there unless a finger holds.
#include <gtest/gtest.h>

#include "runtime_fixture.hpp"

namespace sky::test {
namespace {

// Runs one frame per case with controller state set by hand and compares the order of the calls an
// entity gets. The probe turns each call into a line of text, and the whole list must match, so an
// extra call fails as surely as a missing one. This pointer is how the probe reaches the current
// world's journal, so it has to be set before the frame runs.
std::vector<std::string>* journal = nullptr;

struct pad_probe final : entity {
    static constexpr std::string_view kind_name = "pad_probe";
    static constexpr std::string_view image_name = "block"; // box 95..105 at (100, 100)
    // No expected list holds an "image" entry, so a pad press that reached the image under the pad
    // point would fail the case.
    void press_image(world&, double px, double py) override {
        journal->push_back(at("image", px, py));
    }
    void press(world&, double px, double py) override { journal->push_back(at("press", px, py)); }
    void held(world&, double px, double py) override { journal->push_back(at("held", px, py)); }
    void key_press(world&, key k) override {
        journal->push_back("key " + std::string(key_name(k)));
    }
    void button_press(world&, int player) override {
        journal->push_back("button " + std::to_string(player));
    }
};

TEST(pad_input, a_controller_press_taps_the_pad_point_and_names_its_player) {
    // Held and pressed are set apart: pressed without held is a button let go within the frame,
    // held without pressed is one still down from before.
    struct pads {
        bool held0, pressed0, held1, pressed1;
    };
    const struct {
        const char* what;
        pads pad;
        bool finger; // touch point 2 resting at (300, 300)
        bool key_z;
        std::vector<std::string> want;
    } cases[] = {
        {"player one presses (the point lies on the probe's image)",
         {true, true, false, false},
         false,
         false,
         {"press@100,100", "held@100,100", "button 0"}},
        {"pressed and let go within the frame: it holds in that frame, as a quick tap does",
         {false, true, false, false},
         false,
         false,
         {"press@100,100", "held@100,100", "button 0"}},
        {"only held", {false, false, true, false}, false, false, {"held@100,100"}},
        {"both players at once",
         {true, true, true, true},
         false,
         false,
         {"press@100,100", "press@100,100", "held@100,100", "button 0", "button 1"}},
        {"a finger holds: its hold comes, not the button's",
         {false, false, true, true},
         true,
         false,
         {"press@100,100", "held@300,300", "button 1"}},
        {"after the keys",
         {true, true, false, false},
         false,
         true,
         {"press@100,100", "held@100,100", "key Z", "button 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bare_world bw;
        journal = &bw.journal;
        // Pad point and probe share one spot, inside the probe's box, so the missing image press
        // is not just a miss.
        bw.w.set_pad_point(100, 100);
        bw.w.create<pad_probe>(100, 100);
        input_state& in = bw.w.input();
        in.pad[0] = {c.pad.held0, c.pad.pressed0};
        in.pad[1] = {c.pad.held1, c.pad.pressed1};
        // The finger is held but not pressed, so it adds no press and only moves the hold to
        // 300,300.
        if (c.finger) {
            in.touch[2].held = true;
            in.touch[2].screen_x = in.touch[2].screen_y = 300;
        }
        if (c.key_z) in.key_pressed[static_cast<std::size_t>(key::z)] = true;
        bw.frame();
        EXPECT_EQ(bw.journal, c.want);
        // The reference still names the world's live input, so this sees what the frame did to the
        // flags.
        EXPECT_FALSE(in.pad[0].pressed || in.pad[1].pressed) << "a press lasts one frame";
    }
}

} // namespace
} // namespace sky::test
