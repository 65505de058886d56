// A whole game on the real record file: the panel's hold saves through the
// atomic INI storage, and a fresh reader (and a relaunch) finds the record
// and the XP on disk.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>

#include "jogo/controle.hpp"
#include "jogo/game.hpp"
#include "platform/runtime/world_host.hpp"
#include "platform/sdl/background_ini_file.hpp"
#include "platform/services/banner.hpp"
#include "platform/services/ini_file.hpp"
#include "platform/services/sound.hpp"
#include "player/zupo.hpp"
#include "player/zupo_morreu.hpp"
#include "scoring/fimdejogo.hpp"

namespace sky {
namespace {

namespace fs = std::filesystem;

class temp_folder {
  public:
    temp_folder() {
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("skyzupo-panel-" + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~temp_folder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// The game on a record file in `file`, kept by a store of that type.
template <class Store> struct launched_on {
    template <class... Args>
    explicit launched_on(const fs::path& file, Args&&... store_args)
        : records(file, std::forward<Args>(store_args)...),
          game(services{&records, &sound, &banner}, rng(7)) {
        world_host(game.get()).boot();
    }
    world& w() { return game.get(); }
    void frame() { world_host(game.get()).advance(); }
    void press(double x, double y) {
        touch_point& t = w().input().touch[0];
        t.pressed = !t.held;
        t.held = true;
        t.screen_x = x;
        t.screen_y = y;
    }
    void release() {
        touch_point& t = w().input().touch[0];
        t.released = t.held;
        t.held = false;
    }
    Store records;
    silent_sound sound;
    local_banner banner;
    game_world game;
};
using launched_game = launched_on<ini_file>;

std::string text_of(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(panel_record_file, a_held_press_on_the_panel_saves_record_and_xp_to_disk) {
    temp_folder dir;
    const fs::path file = dir.path() / "recordes.ini";
    {
        ini_file before(file);
        before.write("save1", "score", 2);
        before.write("save1", "tp", 5);
        before.write("save1", "firstloadd", 0);
        before.write("other", "kept", 42); // a section the game does not know
    }

    launched_game g(file);
    game_state& s = gs(g.w());
    ASSERT_EQ(s.recorde, 2);
    ASSERT_EQ(s.timesplayed, 5);
    g.frame(); // the title
    g.press(240, 700);
    g.frame();
    g.release();
    s.pontos = 3; // three walls passed on the way down
    for (int f = 0; f < 300 && !g.w().exists<fimdejogo>(); ++f)
        g.frame();
    ASSERT_TRUE(g.w().exists<fimdejogo>()) << "the flyer fell to the floor and the body landed";
    EXPECT_EQ(s.timesplayed, 6);

    // Hold until the screen restarts.
    g.press(240, 300);
    int frames = 0;
    while (g.w().exists<fimdejogo>() && frames < 100) {
        g.frame();
        ++frames;
    }
    g.release();
    ASSERT_FALSE(g.w().exists<fimdejogo>());
    EXPECT_EQ(frames, 10) << "three points at one every third step, then the hold";
    EXPECT_TRUE(g.w().exists<controle>()) << "the game screen is up again";
    EXPECT_EQ(s.recorde, 3);

    // A fresh reader sees the new values on disk, and the rest kept.
    ini_file reader(file);
    EXPECT_EQ(reader.read("save1", "score", -1), 3);
    EXPECT_EQ(reader.read("save1", "tp", -1), 6);
    EXPECT_EQ(reader.read("save1", "bonus2pativv", -1), 0);
    EXPECT_EQ(reader.read("other", "kept", -1), 42);
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const fs::path name = entry.path().filename();
        EXPECT_TRUE(name == "recordes.ini" || name == ".recordes.ini.lock")
            << name << ": no temporary file is left";
    }

    // Quitting and launching again finds the record and the XP.
    launched_game again(file);
    EXPECT_EQ(gs(again.w()).recorde, 3);
    EXPECT_EQ(gs(again.w()).timesplayed, 6);
    EXPECT_NE(text_of(file).find("score"), std::string::npos);
}

// The other two branches, on a panel put up by hand: what reaches the disk.
TEST(panel_record_file, a_time_out_and_a_match_leave_the_score_and_xp_on_disk_alone) {
    struct branch_case {
        const char* name;
        double bonusp2, rframes;
        double devicerecordd, ponewinn, bonus2pativv; // on disk afterwards (-1: never written)
    };
    const branch_case cases[] = {
        {"time-out", 0, -99, 11, -1, -1},
        // In a match the record follows the count: 29 points by the 90th frame.
        {"match", 1, 9000, 29, 3, 1},
    };
    for (const branch_case& c : cases) {
        temp_folder dir;
        const fs::path file = dir.path() / "recordes.ini";
        {
            ini_file before(file);
            before.write("save1", "score", 8);
            before.write("save1", "tp", 20);
            before.write("save1", "devicerecordd", 9);
            before.write("save1", "firstloadd", 0);
        }
        launched_game g(file);
        g.frame();
        game_state& s = gs(g.w());
        s.bonusp2 = c.bonusp2;
        s.rframes = c.rframes;
        s.bonus5minchallenge = c.rframes == -99 ? 1 : 0;
        s.recorde = 11; // above the device record: that one is saved
        s.player1vitorias = 3;
        s.pontos = 30; // the count is nowhere near done
        g.w().create<fimdejogo>(240, 400);
        g.press(240, 300);
        int frames = 0;
        while (g.w().exists<fimdejogo>() && frames < 200) {
            g.frame();
            ++frames;
        }
        ASSERT_FALSE(g.w().exists<fimdejogo>()) << c.name;
        EXPECT_EQ(frames, 90) << c.name << ": obeyed once the delay ran out";

        ini_file reader(file);
        EXPECT_EQ(reader.read("save1", "score", -1), 8) << c.name;
        EXPECT_EQ(reader.read("save1", "tp", -1), 20) << c.name;
        EXPECT_EQ(reader.read("save1", "devicerecordd", -1), c.devicerecordd) << c.name;
        EXPECT_EQ(reader.read("save1", "ponewinn", -1), c.ponewinn) << c.name;
        EXPECT_EQ(reader.read("save1", "bonus2pativv", -1), c.bonus2pativv) << c.name;
    }
}

// As the desktop keeps it: the hold frame's keys reach the disk in one
// replace, and leaving with the next panel up loses nothing.
TEST(panel_record_file, the_hold_s_keys_go_in_one_replace_and_the_end_waits_for_a_quit_s_save) {
    temp_folder dir;
    const fs::path file = dir.path() / "recordes.ini";
    std::atomic<int> replaces{0};
    {
        launched_on<background_ini_file> g(file, [&] {
            ++replaces;
            return true;
        });
        game_state& s = gs(g.w());
        auto fall_to_the_panel = [&](double points) {
            g.frame();
            g.press(240, 700);
            g.frame();
            g.release();
            s.pontos = points;
            for (int f = 0; f < 300 && !g.w().exists<fimdejogo>(); ++f)
                g.frame();
            ASSERT_TRUE(g.w().exists<fimdejogo>());
        };
        fall_to_the_panel(0);
        g.records.flush();
        const int before = replaces;
        g.press(240, 300); // a score of 0: the hold is taken at once
        g.frame();
        g.release();
        ASSERT_FALSE(g.w().exists<fimdejogo>());
        g.records.flush();
        EXPECT_EQ(replaces - before, 1) << "five keys, one replace";
        EXPECT_EQ(text_of(file), "[save1]\nfirstloadd=0\nscore=1\ntp=1\nponewinn=0\nptwowinn=0\n"
                                 "bonus2pativv=0\n");

        fall_to_the_panel(4);
        g.w().quit(); // the window closes between two frames
    }
    EXPECT_EQ(text_of(file), "[save1]\nfirstloadd=0\nscore=4\ntp=2\nponewinn=0\nptwowinn=0\n"
                             "bonus2pativv=0\ndevicerecordd=4\n");
}

} // namespace
} // namespace sky
