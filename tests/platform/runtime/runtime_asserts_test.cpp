// Mistakes in using the runtime stop a debug build with a message that says
// how to fix them. A release build goes on as before: an alarm that does not
// exist is left alone.
#include <gtest/gtest.h>

#include "platform/runtime/world.hpp"
#include "runtime_fixture.hpp"

namespace sky::test {
namespace {

struct plain final : entity {
    static constexpr std::string_view kind_name = "plain";
};

struct held_state final : world_state_of<held_state> {
    void fields(field_sink&) const override {}
};
struct other_state final : world_state_of<other_state> {
    void fields(field_sink&) const override {}
};

TEST(runtime_asserts, an_alarm_past_the_last_one_stops_a_debug_build) {
    bare_world bw;
    plain& e = bw.w.create<plain>(0, 0);
    for (int index : {-1, alarm_count}) {
        EXPECT_DEBUG_DEATH(e.set_alarm(index, 5), "no such alarm") << index;
        EXPECT_EQ(e.alarm_value(index), -1) << index;
    }
    // The last alarm there is still works.
    e.set_alarm(alarm_count - 1, 1);
    EXPECT_EQ(e.alarm_value(alarm_count - 1), 1);
}

TEST(runtime_asserts, asking_for_another_state_type_stops_a_debug_build) {
    sprite_table table{test_sprites};
    world w{table, services{}, std::make_unique<held_state>(), nullptr, rng(1)};
    EXPECT_EQ(&w.state<held_state>(), &w.state_record());
#ifndef NDEBUG
    EXPECT_DEATH(w.state<other_state>(), "does not hold");
#endif
}

TEST(runtime_asserts, stepping_twice_without_finishing_stops_a_debug_build) {
    bare_world bw;
    bw.host().step_frame();
#ifndef NDEBUG
    EXPECT_DEATH(bw.host().step_frame(), "without finish_frame");
#endif
    bw.host().finish_frame();
    bw.host().step_frame(); // a finished frame lets the next one start
    bw.host().finish_frame();
    EXPECT_EQ(bw.w.frame(), 1);
}

// Reads the colour under the finger from one reaction: a kind that says it
// reads pixels, or not.
enum class read_in { press, held, key, step };
template <bool Says, read_in When> struct pixel_peek final : entity {
    static constexpr std::string_view kind_name = "pixel_peek";
    static constexpr bool may_read_pixels = Says;
    void press(world& w, double px, double py) override {
        if (When == read_in::press) w.pixel(px, py);
    }
    void held(world& w, double px, double py) override {
        if (When == read_in::held) w.pixel(px, py);
    }
    void key_press(world& w, key) override {
        if (When == read_in::key) w.pixel(0, 0);
    }
    void step(world& w) override {
        if (When == read_in::step) w.pixel(0, 0);
    }
};

// One frame with a finger landing and a key going down.
template <class K> void read_one_frame() {
    bare_world bw;
    bw.w.create<K>(0, 0);
    touch_point& t = bw.w.input().touch[0];
    t.held = t.pressed = true;
    t.screen_x = t.screen_y = 10;
    bw.w.input().key_pressed[0] = bw.w.input().key_held[0] = true;
    bw.frame();
}

TEST(runtime_asserts, a_pixel_read_but_from_a_reading_kinds_touch_stops_a_debug_build) {
    read_one_frame<pixel_peek<true, read_in::press>>();
    read_one_frame<pixel_peek<true, read_in::held>>();
    // The picture is kept only for a kind that says so, and only while a
    // finger may be down: anywhere else the read is black.
    EXPECT_DEBUG_DEATH((read_one_frame<pixel_peek<false, read_in::press>>()),
                       "may_read_pixels = true");
    EXPECT_DEBUG_DEATH((read_one_frame<pixel_peek<false, read_in::held>>()),
                       "may_read_pixels = true");
    EXPECT_DEBUG_DEATH((read_one_frame<pixel_peek<true, read_in::key>>()),
                       "outside a touch reaction");
    EXPECT_DEBUG_DEATH((read_one_frame<pixel_peek<true, read_in::step>>()),
                       "outside a touch reaction");
}

struct unlisted final : entity {
    static constexpr std::string_view kind_name = "unlisted";
    static constexpr std::string_view image_name = "no_such_image";
};
struct listed final : entity {
    static constexpr std::string_view kind_name = "listed";
    static constexpr std::string_view image_name = "block";
};

TEST(runtime_asserts, an_image_name_missing_from_the_sprite_table_stops_a_debug_build) {
    bare_world bw;
    EXPECT_DEBUG_DEATH(bw.w.create<unlisted>(0, 0), "not in the sprite table");
    // Named and listed, it has its image and mask; a kind naming none may
    // have no image of its own name (`plain`: a controller).
    EXPECT_EQ(bw.w.create<listed>(0, 0).sprite(), bw.table.find("block"));
    EXPECT_EQ(bw.w.create<plain>(0, 0).sprite(), nullptr);
}

} // namespace
} // namespace sky::test
