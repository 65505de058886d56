// A whole two-player match through the real binary: the start tap, player
// one's pad under a second finger, player two's fall, the result, and a hold
// from a third finger that restarts the whole game and saves the counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "binary_fixture.hpp"

namespace sky::test {
namespace {

// Plays the binary headless on a written touch script, then reads its JSON trace one line, that is
// one frame, at a time. The loop carries state from line to line: the frame where the result first
// shows, the last late frame that saved, and whether player one was seen frozen or dead. Some
// checks apply to the frame after one found earlier, so the lines must be read in order. What
// concerns the whole run is checked after the loop.
bool has_kind(const nlohmann::json& frame, const std::string& kind) {
    for (const auto& e : frame["entities"])
        if (e["kind"] == kind) return true;
    return false;
}

// Each player's body is drawn in its own view only: as many bodies in the
// view as that player has, each where one of them is.
void expect_bodies_in_their_own_views(const nlohmann::json& frame) {
    // Body kinds by view: player one's in view 0, player two's in view 1. A kind drawn as zupoanim
    // but missing here would fail the frame, its image matching no entity.
    const std::vector<std::string> owners[2] = {{"zupo", "zupo_neutro", "zupo_morreu"},
                                                {"zupop2", "zupo_morreup2"}};
    for (int v = 0; v < 2; ++v) {
        std::vector<std::pair<double, double>> bodies;
        for (const auto& e : frame["entities"])
            if (std::find(owners[v].begin(), owners[v].end(), e["kind"]) != owners[v].end())
                bodies.emplace_back(e["x"], e["y"]);
        int drawn = 0;
        for (const auto& d : frame["draw"]) {
            // The op is tested first: operator[] on a const json needs the key to exist, and
            // short-circuiting keeps name and view from being asked of other draws.
            if (d["op"] != "image" || d["name"] != "zupoanim" || d["view"] != v) continue;
            ++drawn;
            const std::pair<double, double> at{d["x"], d["y"]};
            EXPECT_NE(std::find(bodies.begin(), bodies.end(), at), bodies.end())
                << "frame " << frame["frame"] << ", view " << v << ": a body of the other player";
        }
        // The position check alone would pass with a body left undrawn; the count catches that,
        // and a body drawn twice.
        EXPECT_EQ(drawn, static_cast<int>(bodies.size()))
            << "frame " << frame["frame"] << ", view " << v;
    }
}

TEST_F(headless_run, a_whole_match_on_touch_pads) {
    // Pad 1 lies at (110, 460) of view 0: (276, 629.2) on the screen.
    std::string script = "5 tap 240 700\n";
    // Ten touches, at frames 12, 26 and so on to 138, each lifted one frame later: the first pass
    // writes "12 touch 1 down 276 629" and "13 touch 1 up".
    for (int f = 12; f < 140; f += 14)
        script +=
            std::to_string(f) + " touch 1 down 276 629\n" + std::to_string(f + 1) + " touch 1 up\n";
    script += "260 touch 2 down 60 60\n262 touch 2 up\n";
    const fs::path input = file("match.txt", script);
    // The temporary stream closes at the end of this statement, so the record is on disk before
    // the game starts.
    std::ofstream(dir_ / "data" / "recordes.ini") << "[save1]\nbonus2pativv=1\n";
    const fs::path trace = dir_ / "t.jsonl";
    ASSERT_EQ(run("--headless --frames 300 --seed 9 --input " + input.string() + " --trace " +
                  trace.string() + " --trace-draw" + data()),
              0)
        << err;

    std::istringstream lines(read(trace));
    std::string line;
    int result_frame = -1, restart_frame = -1;
    bool p1_died = false, p1_frozen = false;
    nlohmann::json prev;
    while (std::getline(lines, line)) {
        const auto j = nlohmann::json::parse(line);
        const int f = j["frame"];
        if (f == 5) {
            EXPECT_TRUE(has_kind(j, "zupop2"));
            EXPECT_TRUE(has_kind(j, "controleviews"));
            EXPECT_TRUE(has_kind(j, "joystickp1"));
        }
        p1_died = p1_died || has_kind(j, "zupo_morreu");
        p1_frozen = p1_frozen || has_kind(j, "zupo_neutro");
        if (result_frame < 0 && has_kind(j, "resultadospvp")) {
            result_frame = f;
            EXPECT_TRUE(has_kind(j, "zupo_morreup2"));
            // The win is counted one frame late: 0 here, 1 on the next trace line.
            EXPECT_EQ(j["state"]["player1vitorias"], 0);
        } else if (result_frame >= 0 && f == result_frame + 1) {
            EXPECT_EQ(j["state"]["player1vitorias"], 1) << "one frame after the result";
            int wins_seen = 0;
            for (const auto& d : j["draw"]) {
                if (d["op"] != "text") continue;
                if (d["text"] == "P1 WIN") {
                    EXPECT_EQ(d["view"], 0);
                    ++wins_seen;
                }
                EXPECT_NE(d["text"], "P2 WIN");
                if (d["text"] == "P1: 01") {
                    EXPECT_EQ(d["view"], 0);
                }
            }
            EXPECT_EQ(wins_seen, 1);
        }
        // Saves up to frame 200 are passed over. Each later save sets restart_frame again, so the
        // final check for 260 also shows that no later frame saved.
        if (!j["storage"].empty() && f > 200) {
            restart_frame = f;
            nlohmann::json want = nlohmann::json::array();
            want.push_back({{"section", "save1"}, {"key", "ponewinn"}, {"value", 1}});
            want.push_back({{"section", "save1"}, {"key", "ptwowinn"}, {"value", 0}});
            want.push_back({{"section", "save1"}, {"key", "bonus2pativv"}, {"value", 1}});
            EXPECT_EQ(j["storage"], want);
        }
        // The restart's own frame traces the new game's entities.
        if (f > 5 && restart_frame < 0) expect_bodies_in_their_own_views(j);
        if (restart_frame >= 0 && f == restart_frame + 1) {
            EXPECT_FALSE(has_kind(j, "zupop2")) << "the whole game started again";
            EXPECT_EQ(j["state"]["bonusp2"], 1);
            EXPECT_EQ(j["state"]["player1vitorias"], 1);
        }
    }
    EXPECT_FALSE(p1_died) << "player one's pad kept it flying";
    EXPECT_TRUE(p1_frozen);
    EXPECT_GT(result_frame, 0);
    EXPECT_EQ(restart_frame, 260) << "the hold of the third finger";
    EXPECT_NE(read(dir_ / "data" / "recordes.ini").find("ponewinn=1"), std::string::npos);
}

} // namespace
} // namespace sky::test
