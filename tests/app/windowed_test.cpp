// The windowed loop on SDL's dummy video driver: it boots the world it is
// given, runs and draws every frame once, saves screenshots at their frame,
// stops when the game quits, and gives up with status 1 on a missing image.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/windowed.hpp"
#include "platform/sdl/sdl_fixture.hpp"

namespace sky::test {
namespace {

// Drives run_windowed with a tiny world whose one entity writes down the frame number of every
// step and draw. The world creates that entity itself, so the tests reach it through static
// members: pointers to vectors the fixture owns, the frame to quit at, and a count of program
// ends. SetUp must point these at the current fixture before a run, since they outlive each test.
// A test then sets the options, runs the loop to its end and compares the status and the recorded
// frames.
struct counter final : entity {
    static constexpr std::string_view kind_name = "counter";
    static constexpr std::string_view image_name = "red_block";
    static inline std::vector<std::int64_t>* steps = nullptr;
    static inline std::vector<std::int64_t>* draws = nullptr;
    static inline std::int64_t quit_at = -1;
    static inline int ends = 0; // program_end calls
    void step(world& w) override {
        steps->push_back(w.frame());
        if (w.frame() == quit_at) w.quit();
    }
    void draw(world& w, canvas& c) override {
        draws->push_back(w.frame());
        c.self(*this);
    }
    void program_end(world&) override { ++ends; }
};

// Puts the counter into the world when the screen is entered; in a world never booted the vectors
// would stay empty.
struct boot_hooks final : game_hooks {
    void start_up(world&) override {}
    void enter_screen(world& w) override { w.create<counter>(60, 60); }
};

class windowed_loop : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so the static pointers left by the last one
    // would dangle. A quit_at of -1 matches no frame, as they count from 0.
    void SetUp() override {
        counter::steps = &steps;
        counter::draws = &draws;
        counter::quit_at = -1;
        counter::ends = 0;
        assets = make_test_assets("skyzupo_windowed");
        o.platform.width = 480;
        o.platform.height = 800;
        o.platform.mute = true;
        o.platform.assets = assets;
    }
    // The returned function holds this and sprites by reference, so the table passed in must
    // outlive the run; a temporary would not.
    world_factory factory(const sprite_table& sprites) {
        return [this, &sprites](const services& svc) {
            return std::make_shared<world>(sprites, svc, nullptr, &hooks, rng(1));
        };
    }
    std::vector<std::int64_t> steps, draws;
    boot_hooks hooks;
    std::filesystem::path assets;
    windowed_options o;
    sprite_table table{sdl_sprites};
};

TEST_F(windowed_loop, runs_each_frame_once_with_its_draw_and_its_screenshot) {
    o.frames = 6;
    const auto shot = assets / "frame3.png";
    // A picture left by an earlier run would make the existence check below pass for nothing.
    std::filesystem::remove(shot);
    o.screenshots.push_back({3, shot});
    std::vector<std::int64_t> before;
    o.before_frame = [&](world&, std::int64_t f) { before.push_back(f); };
    EXPECT_EQ(run_windowed(o, factory(table)), 0);
    const std::vector<std::int64_t> want{0, 1, 2, 3, 4, 5};
    EXPECT_EQ(before, want);
    EXPECT_EQ(steps, want) << "the world was not booted, or frames ran twice";
    EXPECT_EQ(draws, want) << "every frame draws exactly once";
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(windowed_loop, stops_when_the_game_quits) {
    counter::quit_at = 2;
    EXPECT_EQ(run_windowed(o, factory(table)), 0);
    EXPECT_EQ(steps, (std::vector<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(counter::ends, 1) << "the game's own quit ends the program once";
}

TEST_F(windowed_loop, closing_the_window_quits_the_game_so_it_can_save) {
    o.before_frame = [](world&, std::int64_t f) {
        // The close event is pushed before frame 2, and that frame is still stepped: the steps end
        // at 2, as with the game's own quit.
        if (f != 2) return;
        SDL_Event close{};
        close.type = SDL_QUIT;
        SDL_PushEvent(&close);
    };
    EXPECT_EQ(run_windowed(o, factory(table)), 0);
    EXPECT_EQ(steps, (std::vector<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(counter::ends, 1);
}

TEST_F(windowed_loop, a_screenshot_that_cannot_be_written_ends_the_run_with_status_one) {
    // On Linux this device opens for writing but fails each write as if the disk were full; other
    // systems may lack it.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    o.frames = 6;
    o.screenshots.push_back({2, "/dev/full"});
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_windowed(o, factory(table)), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("/dev/full"), std::string::npos) << err;
    // Six frames were asked for, but the run ends with frame 2, whose screenshot failed.
    EXPECT_EQ(steps, (std::vector<std::int64_t>{0, 1, 2}));
}

TEST_F(windowed_loop, a_missing_image_ends_the_run_with_status_one_naming_it) {
    // The first row has its picture, so the error has to name the second.
    constexpr sprite_info rows[] = {
        {"red_block", 40, 40, 20, 20, 1, 0, {}, false},
        {"not_on_disk", 40, 40, 20, 20, 1, 0, {}, false},
    };
    const sprite_table broken{rows};
    o.frames = 3;
    // In the world's table, or in the pictures the window begins before its
    // renderer exists (then the open fails, whatever the world's table).
    for (const bool at_open : {false, true}) {
        SCOPED_TRACE(at_open ? "begun as the window opens" : "begun with the world");
        steps.clear();
        // The span only views rows, which lives until both passes are done. One pass puts the
        // missing image here and gives the world the good table, the other leaves this empty and
        // uses the broken one.
        o.platform.images =
            at_open ? std::span<const sprite_info>(rows) : std::span<const sprite_info>();
        testing::internal::CaptureStderr();
        EXPECT_EQ(run_windowed(o, factory(at_open ? table : broken)), 1);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("not_on_disk.svg"), std::string::npos) << err;
        EXPECT_TRUE(steps.empty()) << "frames ran with an image missing";
    }
}

TEST_F(windowed_loop, a_factory_that_gives_no_world_ends_with_status_one) {
    EXPECT_EQ(run_windowed(o, [](const services&) { return std::shared_ptr<world>(); }), 1);
}

} // namespace
} // namespace sky::test
