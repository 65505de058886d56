// The ghost replay through the real binary: a scripted game with the ghost
// switched on in the bonus menu, then a second game flown differently. The
// ghost of the second game must be where the first game's player was, frame
// for frame from the start tap, until its own crash or the player's spark.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace sky::test {
namespace {

namespace fs = std::filesystem;

struct frame_view {
    double podemover = 0, inicio = 0, bonusghost = 0;
    std::optional<double> zupo_y, ai_y;
    bool spark = false;
};

std::vector<frame_view> read_trace(const fs::path& p) {
    std::vector<frame_view> out;
    std::ifstream in(p);
    std::string line;
    while (std::getline(in, line)) {
        const auto j = nlohmann::json::parse(line);
        frame_view f;
        f.podemover = j["state"]["podemover"];
        f.bonusghost = j["state"]["bonusghost"];
        f.inicio = j["state"]["inicio"];
        for (const auto& e : j["entities"]) {
            if (e["kind"] == "zupo") f.zupo_y = e["y"].get<double>();
            if (e["kind"] == "ai") f.ai_y = e["y"].get<double>();
            if (e["kind"] == "spark") f.spark = true;
        }
        out.push_back(f);
    }
    return out;
}

// The start taps: the frames in which the title gives way to a moving world.
std::vector<int> starts(const std::vector<frame_view>& t) {
    std::vector<int> out;
    for (std::size_t f = 1; f < t.size(); ++f)
        if (t[f - 1].inicio == 1 && t[f].inicio == 0 && t[f].podemover == 1) out.push_back(int(f));
    return out;
}

TEST(ghost_replay, the_second_game_ghost_retraces_the_first_game_exactly) {
    const fs::path dir =
        fs::temp_directory_path() / ("skyzupo-ghost-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // Enough XP to unlock the ghost switch; not a first launch.
    std::ofstream(dir / "data" / "recordes.ini") << "[save1]\ntp=45\nfirstloadd=0\n";
    std::ostringstream script;
    script << "2 tap 150 510\n"  // the ghost switch
           << "6 tap 240 700\n"; // the first game
    for (int f = 6 + 26; f < 400; f += 26)
        script << f << " tap 240 300\n";
    script << "560 tap 240 700\n"; // the second game, flown to another rhythm
    for (int f = 560 + 22; f < 1000; f += 22)
        script << f << " tap 240 300\n";
    std::ofstream(dir / "play.txt") << script.str();
    const fs::path trace = dir / "t.jsonl";
    const std::string cmd = std::string(SKYZUPO_BINARY) + " --headless --frames 1000 --seed 3" +
                            " --data-dir " + (dir / "data").string() + " --input " +
                            (dir / "play.txt").string() + " --trace " + trace.string() +
                            " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::vector<frame_view> t = read_trace(trace);
    fs::remove_all(dir);

    ASSERT_EQ(t.size(), 1000u);
    ASSERT_EQ(t[5].bonusghost, 1) << "the ghost switch is on";
    const std::vector<int> s = starts(t);
    ASSERT_GE(s.size(), 2u) << "two games were started";
    const int a = s[0], b = s[1];

    int k = 0;
    for (; b + k < int(t.size()) && t[a + k].zupo_y && t[b + k].ai_y; ++k)
        ASSERT_EQ(*t[b + k].ai_y, *t[a + k].zupo_y) << "frame " << k << " of the replay";
    ASSERT_GT(k, 30) << "the replay should run a while";
    ASSERT_LT(b + k, int(t.size()));
    // It ends where it must: the first game's player crashed in this frame,
    // or the player's spark came up in the frame before.
    const bool own_crash = !t[a + k].zupo_y;
    const bool after_spark = t[b + k - 1].spark;
    EXPECT_TRUE(own_crash || after_spark) << "the ghost left at replay frame " << k;
    EXPECT_FALSE(t[b + k].ai_y);
    // The first game had no ghost at all.
    for (int f = a; f < b; ++f)
        ASSERT_FALSE(t[f].ai_y) << "frame " << f;
}

} // namespace
} // namespace sky::test
