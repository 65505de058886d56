// The colour picker reads the picture the player sees: a headless run
// without screenshots and a window give the colour of the palette under the
// finger, not the black of a backend that draws nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/windowed.hpp"
#include "jogo/game.hpp"
#include "support/harness.hpp"

namespace sky::test {
namespace {

namespace fs = std::filesystem;

// The panel stands at (359, 230) with its 200 x 140 frame's origin in the
// middle, so its frame begins at (259, 160).
constexpr double panel_left = 259, panel_top = 160;
// The press that opens the panel (bt05) and the held spots, in screen units.
constexpr double open_x = 420, open_y = 425;

struct colour {
    int r, g, b;
};

// The fill of the palette swatch under a point, read from the panel's SVG.
colour swatch_under(double x, double y) {
    std::ifstream in(fs::path(SKYZUPO_ASSET_DIR) / "images/bt05a.svg");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string svg = ss.str();
    const std::regex rect_re(
        R"re(<rect x="([\d.]+)" y="([\d.]+)" width="([\d.]+)" height="([\d.]+)"[^>]*fill="#([0-9a-f]{6})")re");
    const double fx = x - panel_left, fy = y - panel_top;
    colour found{-1, -1, -1};
    for (std::sregex_iterator it(svg.begin(), svg.end(), rect_re), end; it != end; ++it) {
        const double rx = std::stod((*it)[1]), ry = std::stod((*it)[2]);
        const double rw = std::stod((*it)[3]), rh = std::stod((*it)[4]);
        if (fx < rx || fx > rx + rw || fy < ry || fy > ry + rh) continue;
        const unsigned long v = std::stoul((*it)[5], nullptr, 16);
        found = {static_cast<int>(v >> 16), static_cast<int>((v >> 8) & 255),
                 static_cast<int>(v & 255)}; // the last (topmost) rect wins
    }
    return found;
}

void expect_near(const colour& got, const colour& want) {
    constexpr int tolerance = 3; // anti-aliasing and colour rounding
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
}

// Two swatches of clearly different colours, held one after the other, each
// for three frames: every held frame picks, the first one included.
struct pick {
    double x, y;
    int held_from; // frame
};
const pick picks[] = {{300, 200, 20}, {420, 260, 40}};
constexpr int held_frames = 3;
constexpr int frames_to_run = 50;

// The pick each held frame should show, in order.
std::vector<const pick*> held_picks() {
    std::vector<const pick*> out;
    for (const pick& p : picks)
        for (int f = 0; f < held_frames; ++f)
            out.push_back(&p);
    return out;
}

// The pick held in frame `f`, if any.
const pick* held_in(std::int64_t f) {
    for (const pick& p : picks)
        if (f >= p.held_from && f < p.held_from + held_frames) return &p;
    return nullptr;
}

class colour_pick : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("skyzupo-pick-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        std::ofstream(dir_ / "data/recordes.ini") << "[save1]\ntp=20\nfirstloadd=0\n";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The colour in the trace in every frame a pick is held.
    std::vector<colour> headless_picks(const std::string& window) {
        std::ofstream script(dir_ / "pick.txt");
        script << "5 tap " << open_x << " " << open_y << "\n";
        for (const pick& p : picks)
            script << p.held_from << " press " << p.x << " " << p.y << "\n"
                   << p.held_from + held_frames << " release\n";
        script.close();
        const fs::path trace = dir_ / "t.jsonl";
        const std::string cmd = std::string(SKYZUPO_BINARY) + " --headless --frames " +
                                std::to_string(frames_to_run) + " --seed 2 --window " + window +
                                " --data-dir " + (dir_ / "data").string() + " --input " +
                                (dir_ / "pick.txt").string() + " --trace " + trace.string();
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::vector<colour> out;
        std::ifstream in(trace);
        std::string line;
        while (std::getline(in, line)) {
            const auto j = nlohmann::json::parse(line);
            if (held_in(j["frame"].get<std::int64_t>()))
                out.push_back({j["state"]["cred"].get<int>(), j["state"]["cgreen"].get<int>(),
                               j["state"]["cblue"].get<int>()});
        }
        return out;
    }

    fs::path dir_;
};

TEST_F(colour_pick, a_headless_run_picks_the_colour_under_the_finger) {
    for (const std::string window : {"480x800", "1080x1800"}) {
        SCOPED_TRACE(window);
        const std::vector<colour> got = headless_picks(window);
        const std::vector<const pick*> held = held_picks();
        ASSERT_EQ(got.size(), held.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE("held frame " + std::to_string(i % held_frames + 1));
            const colour want = swatch_under(held[i]->x, held[i]->y);
            ASSERT_GE(want.r, 0) << "no swatch under the pick";
            expect_near(got[i], want);
        }
    }
}

TEST_F(colour_pick, a_window_picks_the_same_colour) {
    memory_storage records;
    records.values[{"save1", "tp"}] = 20;
    records.values[{"save1", "firstloadd"}] = 0;
    std::vector<colour> got;
    windowed_options o;
    o.platform.width = 480;
    o.platform.height = 800;
    o.platform.mute = true;
    o.frames = frames_to_run;
    auto touch = [](world& w, double x, double y, bool down) {
        touch_point& t = w.input().touch[0];
        t.pressed = down && !t.held;
        t.released = !down && t.held;
        t.held = down;
        t.screen_x = t.x = x;
        t.screen_y = t.y = y;
    };
    o.before_frame = [&](world& w, std::int64_t f) {
        if (f == 5) touch(w, open_x, open_y, true);
        if (f == 6) touch(w, open_x, open_y, false);
        for (const pick& p : picks) {
            if (f == p.held_from) touch(w, p.x, p.y, true);
            if (f == p.held_from + held_frames) touch(w, p.x, p.y, false);
        }
    };
    o.after_step = [&](world& w) {
        if (held_in(w.frame())) {
            const game_state& g = gs(w);
            got.push_back(
                {static_cast<int>(g.cred), static_cast<int>(g.cgreen), static_cast<int>(g.cblue)});
        }
    };
    const int status = run_windowed(o, [&](const services& svc) {
        auto game = std::make_shared<game_world>(services{&records, svc.sound, svc.banner}, rng(2));
        return std::shared_ptr<world>(game, &game->get());
    });
    ASSERT_EQ(status, 0);
    const std::vector<const pick*> held = held_picks();
    ASSERT_EQ(got.size(), held.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("held frame " + std::to_string(i % held_frames + 1));
        expect_near(got[i], swatch_under(held[i]->x, held[i]->y));
    }
}

} // namespace
} // namespace sky::test
