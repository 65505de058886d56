// Many fingers: every touch point that lands is a press of its own, and any
// point down holds.
#include <gtest/gtest.h>

#include "runtime_fixture.hpp"

namespace sky::test {
namespace {

// Sets touch points by hand, runs one frame and compares the calls an entity received, in order.
// The expected lists show the image presses of all points first, then the plain presses in point
// order, then a single hold. Each test aims this pointer at its own world's journal before running
// a frame, because the probe writes through it.
std::vector<std::string>* journal = nullptr;

struct touch_probe final : entity {
    static constexpr std::string_view kind_name = "touch_probe";
    static constexpr std::string_view image_name = "block"; // box 95..105 at (100, 100)
    bool leave_on_press = false;
    void press_image(world&, double px, double py) override {
        journal->push_back(at("image", px, py));
    }
    // The entry is written before the entity destroys itself, so the press that removes it is
    // still seen.
    void press(world& w, double px, double py) override {
        journal->push_back(at("press", px, py));
        if (leave_on_press) w.destroy(*this);
    }
    void held(world&, double px, double py) override { journal->push_back(at("held", px, py)); }
};

// The id is the index into the input's touch array, so it also decides which point comes first.
struct point_state {
    int id;
    bool held, pressed;
    double x, y;
};

TEST(touch_points, every_point_that_lands_presses_and_any_point_down_holds) {
    const struct {
        const char* what;
        std::vector<point_state> points;
        std::vector<std::string> want;
    } cases[] = {
        {"a second finger lands while the first rests elsewhere",
         {{0, true, false, 300, 300}, {1, true, true, 100, 100}},
         {"image@100,100", "press@100,100", "held@300,300"}},
        {"two fingers land in one frame, one on the image",
         {{0, true, true, 300, 300}, {3, true, true, 101, 99}},
         {"image@101,99", "press@300,300", "press@101,99", "held@300,300"}},
        {"only the last point rests", {{4, true, false, 50, 60}}, {"held@50,60"}},
        {"a point that lifted neither presses nor holds", {{2, false, false, 100, 100}}, {}},
        {"a tap down and up within the frame presses and holds",
         {{1, false, true, 100, 100}},
         {"image@100,100", "press@100,100", "held@100,100"}},
        {"a quick tap before a resting finger: the first point holds",
         {{0, false, true, 300, 300}, {2, true, false, 50, 60}},
         {"press@300,300", "held@300,300"}},
        {"five land at once",
         {{0, true, true, 1, 1},
          {1, true, true, 2, 2},
          {2, true, true, 3, 3},
          {3, true, true, 4, 4},
          {4, true, true, 5, 5}},
         {"press@1,1", "press@2,2", "press@3,3", "press@4,4", "press@5,5", "held@1,1"}},
    };
    // With points 0 at 300,300 and 3 at 101,99 both landing, only the second is in the box
    // 95..105, yet its image entry precedes the press of point 0. The hold is then taken from
    // point 0, the lowest that is down or was tapped.
    for (const auto& c : cases) {
        bare_world bw;
        journal = &bw.journal;
        bw.w.create<touch_probe>(100, 100);
        for (const point_state& p : c.points) {
            touch_point& t = bw.w.input().touch[static_cast<std::size_t>(p.id)];
            t.held = p.held;
            t.pressed = p.pressed;
            // A tap within the frame is thus pressed and released at once, with held false.
            t.released = !p.held;
            t.screen_x = p.x;
            t.screen_y = p.y;
        }
        bw.frame();
        EXPECT_EQ(bw.journal, c.want) << c.what;
    }
}

TEST(touch_points, an_entity_gone_at_its_first_press_takes_no_second) {
    bare_world bw;
    journal = &bw.journal;
    bw.w.create<touch_probe>(100, 100).leave_on_press = true;
    for (std::size_t i : {1u, 2u}) {
        // The points land at 10,10 and 20,20, both off the image. The first press destroys the
        // entity, so neither the second press nor the hold is recorded.
        touch_point& t = bw.w.input().touch[i];
        t.held = t.pressed = true;
        t.screen_x = t.screen_y = 10.0 * static_cast<double>(i);
    }
    bw.frame();
    EXPECT_EQ(bw.journal, (std::vector<std::string>{"press@10,10"}));
}

} // namespace
} // namespace sky::test
