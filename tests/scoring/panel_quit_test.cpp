// Leaving the game while its game-over panel is up keeps what the panel's
// hold would have kept at the end of its count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scoring/fimdejogo.hpp"
#include "support/scenario.hpp"

namespace sky::test {
namespace {

using writes_t = std::vector<std::pair<std::string, double>>;

// Takes the writes from index `from` on as key and value pairs. Comparing the result with a list
// checks the order too, and no new writes give an empty list.
writes_t writes_of(const game_harness& h, std::size_t from) {
    writes_t out;
    for (std::size_t k = from; k < h.writes.size(); ++k)
        out.emplace_back(h.writes[k].key, h.writes[k].value);
    return out;
}

// Each case starts from record 10, device record 11, win counters 2 and 3, and 4 games played. A
// score of 12 beats both records, so "score" and "devicerecordd" become 12 and "tp" goes from 4 to
// 5. A score of 4 writes the old 10 back and leaves the device record out.
TEST(panel_quit, quitting_saves_what_the_hold_would_save_once_counted) {
    enum class how { window, backspace };
    const struct {
        const char* what;
        double pontos, bonus5min, rframes, bonusp2;
        how by;
        writes_t want;
    } cases[] = {
        {"a new best, the count still running: the window closes",
         12,
         0,
         9000,
         0,
         how::window,
         {{"score", 12},
          {"tp", 5},
          {"ponewinn", 2},
          {"ptwowinn", 3},
          {"bonus2pativv", 0},
          {"devicerecordd", 12}}},
        {"the same through Backspace, after its own keys",
         12,
         0,
         9000,
         0,
         how::backspace,
         {{"firstloadd", 1},
          {"score", 12},
          {"tp", 5},
          {"ponewinn", 2},
          {"ptwowinn", 3},
          {"bonus2pativv", 0},
          {"devicerecordd", 12}}},
        {"no new best",
         4,
         0,
         9000,
         0,
         how::window,
         {{"score", 10}, {"tp", 5}, {"ponewinn", 2}, {"ptwowinn", 3}, {"bonus2pativv", 0}}},
        {"five-minute mode: its own record rises, the file's stays",
         12,
         1,
         9000,
         0,
         how::window,
         {{"score", 10}, {"tp", 5}, {"ponewinn", 2}, {"ptwowinn", 3}, {"bonus2pativv", 0}}},
        {"a five-minute time-out saves neither record nor XP", 12, 1, -99, 0, how::window, {}},
        {"a match keeps the win counters, the switch and the device record its count raised",
         12,
         0,
         9000,
         1,
         how::window,
         {{"ponewinn", 2}, {"ptwowinn", 3}, {"bonus2pativv", 1}, {"devicerecordd", 12}}},
    };
    for (const auto& c : cases) {
        game_harness h(1, {{"firstloadd", 0}});
        show_title(h);
        game_state& g = h.g();
        // The starting numbers all differ, so a value saved under the wrong key fails the
        // comparison.
        g.recorde = 10;
        g.devicerecord = 11;
        g.player1vitorias = 2;
        g.player2vitorias = 3;
        g.timesplayed = 4;
        g.pontos = c.pontos;
        g.bonus5minchallenge = c.bonus5min;
        g.rframes = c.rframes;
        g.bonusp2 = c.bonusp2;
        h.w().create<fimdejogo>(240, 400);
        // Quitting now comes in the middle of the count, yet the expected values are those of the
        // full score.
        h.frames(7); // two points counted of the score
        ASSERT_EQ(h.count<fimdejogo>(), 1) << c.what;
        // Whatever was written up to here is left out of the comparison.
        const std::size_t from = h.writes.size();
        if (c.by == how::backspace) {
            h.key(key::backspace);
        } else {
            h.w().quit(); // as the loop does when the window closes, between frames
            // quit() is called outside a frame here, so its writes are copied from the host's log
            // by hand; the Backspace branch needs no such step.
            h.writes.insert(h.writes.end(), h.host().log().storage.begin(),
                            h.host().log().storage.end());
        }
        EXPECT_TRUE(h.w().quitting()) << c.what;
        EXPECT_EQ(writes_of(h, from), c.want) << c.what;
        // The time-out case is left out because it saves no record.
        if (c.bonus5min == 1 && c.rframes != -99) {
            EXPECT_EQ(g.recorde5min, 12) << c.what;
        }
        const std::size_t logged = h.host().log().storage.size();
        h.w().quit();
        EXPECT_EQ(h.host().log().storage.size(), logged) << "a second quit saves nothing more";
    }
}

// Runs the same seed and input twice: once to learn the frame in which the panel appears, then
// again with Backspace pressed one frame before it and in that very frame.
TEST(panel_quit, backspace_in_the_landing_frame_keeps_the_game) {
    // The frame in which this seed's dead body lands, learnt from a first run.
    auto play = [](game_harness& h) {
        // Both runs must share these steps exactly, or the learnt frame number would not fit the
        // replay.
        show_title(h);
        h.g().recorde = 1;
        start_game(h);
    };
    int landing = 0;
    {
        game_harness h(3, {{"firstloadd", 0}, {"tp", 7}});
        play(h);
        ASSERT_TRUE(h.until([&] { return h.w().exists<fimdejogo>(); }, 400));
        landing = static_cast<int>(h.w().frame());
    }
    for (const int early : {1, 0}) {
        game_harness h(3, {{"firstloadd", 0}, {"tp", 7}});
        play(h);
        // The key press takes a frame of its own, hence the extra 1. With a landing in frame 200,
        // early 0 stops after frame 199 and the key falls in 200; early 1 puts it in 199.
        h.frames(landing - static_cast<int>(h.w().frame()) - 1 - early);
        h.key(key::backspace);
        ASSERT_TRUE(h.w().quitting());
        if (early == 1) {
            // The stored count is still the 7 the harness was given; in the landing frame it
            // becomes 8.
            EXPECT_EQ(h.store.get("tp"), 7) << "still in flight: no game to keep";
            continue;
        }
        ASSERT_TRUE(h.w().exists<fimdejogo>()) << "not the landing frame";
        EXPECT_EQ(h.store.get("tp"), 8);
        // The larger of the points and the starting record of 1.
        EXPECT_EQ(h.store.get("score"), h.g().pontos > 1 ? h.g().pontos : 1);
    }
}

// The same quit() call that saves up to six keys with a panel up must write none during plain
// flight.
TEST(panel_quit, without_a_panel_quitting_saves_nothing_of_a_game) {
    game_harness h(1, {{"firstloadd", 0}});
    show_title(h);
    start_game(h);
    h.frames(5);
    h.w().quit();
    EXPECT_TRUE(h.host().log().storage.empty());
}

} // namespace
} // namespace sky::test
