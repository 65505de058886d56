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

} // namespace
} // namespace sky::test
