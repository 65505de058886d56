// The draw order carried from frame to frame, and reactions a kind gets from
// a base kind or does without.
#include <gtest/gtest.h>

#include "runtime_fixture.hpp"

namespace sky::test {
namespace {

// The reactions below write through this pointer without checking it, so a test must point it at
// its own world's journal before running a frame.
std::vector<std::string>* journal = nullptr;

struct painter final : entity {
    static constexpr std::string_view kind_name = "painter";
    static constexpr std::string_view image_name = "block";
    std::string tag;
    explicit painter(std::string t) : tag(std::move(t)) {}
    void draw(world&, canvas&) override { journal->push_back(tag); }
};

// A larger depth is drawn earlier, and equal depths go by creation. The one world lives through
// all the steps, so each expected list also depends on the order the frame before left behind.
TEST(draw_order, by_depth_then_creation_as_depths_change_and_entities_come_and_go) {
    bare_world bw;
    journal = &bw.journal;
    auto& a = bw.w.create<painter>(0, 0, "a");
    auto& b = bw.w.create<painter>(0, 0, "b");
    auto& c = bw.w.create<painter>(0, 0, "c");
    b.depth = 5;
    // Clearing first means the returned copy holds one frame's draws and nothing older.
    const auto frame = [&] {
        bw.journal.clear();
        bw.frame();
        return bw.journal;
    };
    using v = std::vector<std::string>;
    EXPECT_EQ(frame(), (v{"b", "a", "c"}));
    a.depth = 10;
    auto& d = bw.w.create<painter>(0, 0, "d");
    // d ties with b at depth 5 and was made later, so it comes after b but ahead of c.
    d.depth = 5;
    EXPECT_EQ(frame(), (v{"a", "b", "d", "c"}));
    bw.w.destroy(b);
    EXPECT_EQ(frame(), (v{"a", "d", "c"}));
    c.depth = 5; // ties with d, made after it: creation order, not last frame's
    EXPECT_EQ(frame(), (v{"a", "c", "d"}));
    // Two depths change at once: a drops from first to last while d rises above c, turning a, c, d
    // into d, c, a.
    a.depth = -1;
    d.depth = 7;
    EXPECT_EQ(frame(), (v{"d", "c", "a"}));
    // Everything in the carried order goes and a newcomer arrives before the next frame, so
    // nothing of the old order may be drawn.
    bw.w.destroy(a);
    bw.w.destroy(c);
    bw.w.destroy(d);
    auto& e = bw.w.create<painter>(0, 0, "e");
    e.depth = 100;
    EXPECT_EQ(frame(), v{"e"});
}

// The reactions sit in the base while walker adds only its names, so the journal fills only if
// inherited overrides are found for the final kind.
struct walker_base : entity {
    void begin_step(world&) override { journal->push_back("begin"); }
    void step(world&) override { journal->push_back("step"); }
    void end_step(world&) override { journal->push_back("end"); }
    void outside(world&) override { journal->push_back("outside"); }
    void key_press(world&, key) override { journal->push_back("key"); }
};
struct walker final : walker_base {
    static constexpr std::string_view kind_name = "walker";
    static constexpr std::string_view image_name = "block";
};
// Overrides nothing, so whatever it does in the test is the runtime's default.
struct idle final : entity {
    static constexpr std::string_view kind_name = "idle";
    static constexpr std::string_view image_name = "block";
};

TEST(reactions, a_base_kinds_reactions_run_and_a_kind_without_any_still_counts_and_shows) {
    bare_world bw;
    journal = &bw.journal;
    bw.w.create<walker>(-100, -100); // outside the play area
    auto& still = bw.w.create<idle>(50, 60);
    // Three less the single frame run below leaves 2.
    still.set_alarm(0, 3);
    bw.host().record_draws(true);
    bw.w.input().key_pressed[0] = bw.w.input().key_held[0] = true;
    bw.frame();
    EXPECT_EQ(bw.journal, (std::vector<std::string>{"begin", "key", "step", "outside", "end"}));
    EXPECT_EQ(still.alarm_value(0), 2) << "alarms count down without an alarm reaction";
    bw.host().step_frame();
    const auto& draws = bw.host().log().draws;
    ASSERT_EQ(draws.size(), 2u) << "the default draw shows each image";
    // Both entities keep the same default depth, so the second draw belongs to the one made
    // second, the idle one at 50, 60. get_if gives null for another kind of draw, hence the ASSERT
    // before it is used.
    const auto* block = std::get_if<image_op>(&draws[1].op);
    ASSERT_TRUE(block) << "an image";
    EXPECT_EQ(block->sprite->name, "block");
    EXPECT_EQ(block->x, 50);
    EXPECT_EQ(block->y, 60);
}

} // namespace
} // namespace sky::test
