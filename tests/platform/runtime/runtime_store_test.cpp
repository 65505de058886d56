// When the runtime hands a frame's record writes to the store: once, at the
// very end of the frame (after a restart's own writes), and on quitting.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/storage.hpp"
#include "runtime_fixture.hpp"

namespace sky {
namespace {

using namespace sky::test;

// Writes in the order they came, each commit as "|".
struct store_spy final : storage {
    std::string seen;
    double read(std::string_view, std::string_view, double fallback) override { return fallback; }
    void write(std::string_view, std::string_view key, double, merge_rule) override {
        seen += std::string(key) + " ";
    }
    void commit() override { seen += "| "; }
};

struct saver final : entity {
    static constexpr std::string_view kind_name = "saver";
    void step(world& w) override {
        if (w.frame() != 1) return;
        w.write_number("save1", "score", 1);
        w.write_number("save1", "tp", 2);
        w.restart_screen();
    }
    void end_step(world& w) override {
        if (w.frame() == 1) w.write_number("save1", "late", 3);
        if (w.frame() == quit_in_frame) {
            w.write_number("save1", "key", 6);
            w.quit(); // Backspace
            w.write_number("save1", "after", 7);
        }
    }
    std::int64_t quit_in_frame = -1;
    void program_end(world& w) override { w.write_number("save1", "quit", 4); }
};

// Entering the screen writes too, as a title that clears a flag would.
struct screen_hooks final : game_hooks {
    void start_up(world&) override {}
    void enter_screen(world& w) override {
        w.create<saver>(0, 0);
        if (w.frame() >= 0) w.write_number("save1", "entered", 5); // a restart, not the boot
    }
};

TEST(runtime_store, a_frame_s_writes_are_committed_once_at_its_end_and_a_quit_commits_its_own) {
    const sprite_table table{test_sprites};
    store_spy spy;
    screen_hooks hooks;
    world w{table, services{&spy, nullptr, nullptr}, nullptr, &hooks, rng(1)};
    world_host host(w);
    host.boot();
    host.advance(); // frame 0: nothing written
    host.advance(); // frame 1: writes, then a restart that writes
    EXPECT_EQ(spy.seen, "| score tp late entered | ");
    spy.seen.clear();
    w.quit(); // between frames, as a closed window does
    EXPECT_EQ(spy.seen, "quit | ");
}

TEST(runtime_store, a_quit_within_a_frame_is_committed_with_the_frame_s_writes) {
    const sprite_table table{test_sprites};
    store_spy spy;
    world w{table, services{&spy, nullptr, nullptr}, nullptr, nullptr, rng(1)};
    world_host host(w);
    host.boot();
    w.create<saver>(0, 0).quit_in_frame = 2;
    host.advance();
    host.advance();
    spy.seen.clear();
    host.advance(); // frame 2
    EXPECT_EQ(spy.seen, "key quit after | ");
}

} // namespace
} // namespace sky
