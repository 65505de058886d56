// The wall timer: a wall every 50 moving frames, sent at x 520 with its gap
// at y 190..520, never two in one step, in every mode.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "course/cano.hpp"
#include "course/cano2.hpp"
#include "jogo/controle.hpp"
#include "support/scenario.hpp"

namespace sky::test {
namespace {

struct sent_wall {
    int frame; // frames after the start tap's frame (that one is 0)
    double x, y;
    bool wide;
};

// Runs `n` frames after the start tap, noting every wall in the frame it appears.
std::vector<sent_wall> walls_over(game_harness& h, int n) {
    std::vector<sent_wall> sent;
    std::set<std::int64_t> known;
    auto note_new = [&](int frame) {
        int fresh = 0;
        for (const entity* e : h.w().everything()) {
            if (!e->is<cano>() && !e->is<cano2>()) continue;
            if (!known.insert(e->id()).second) continue;
            sent.push_back({frame, e->x, e->y, e->is<cano2>()});
            ++fresh;
        }
        EXPECT_LE(fresh, 1) << "two walls sent in one step, frame " << frame;
    };
    note_new(0);
    for (int f = 1; f <= n; ++f) {
        h.frame();
        note_new(f);
    }
    return sent;
}

TEST(wall_timer, no_wall_while_the_world_stands) {
    game_harness h;
    h.frames(600);
    EXPECT_EQ(h.count<cano>() + h.count<cano2>(), 0);
    EXPECT_EQ(h.g().frames, 0);
}

TEST(wall_timer, a_wall_every_fifty_moving_frames_at_520_with_the_gap_in_range) {
    game_harness h(11);
    show_title(h);
    start_game(h);
    park_flyer(h);
    const auto sent = walls_over(h, 50 * 40);
    ASSERT_EQ(sent.size(), 40u);
    // The start tap's step counts as the first moving frame.
    EXPECT_EQ(sent.front().frame, 49);
    double lowest = 1e9, highest = -1e9;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        if (i > 0) {
            EXPECT_EQ(sent[i].frame - sent[i - 1].frame, 50);
        }
        // Sent at 520 in the step, it has made its first move of 6 by the frame's end.
        EXPECT_DOUBLE_EQ(sent[i].x, 514);
        EXPECT_FALSE(sent[i].wide);
        EXPECT_EQ(sent[i].y, static_cast<int>(sent[i].y)) << "the gap is at a whole y";
        lowest = std::min(lowest, sent[i].y);
        highest = std::max(highest, sent[i].y);
    }
    EXPECT_GE(lowest, 190);
    EXPECT_LE(highest, 520);
    EXPECT_GT(highest - lowest, 200) << "forty walls should spread over the range";
}

TEST(wall_timer, the_count_pauses_while_the_world_stops_and_resumes) {
    game_harness h(2);
    show_title(h);
    start_game(h);
    park_flyer(h);
    h.frames(19); // 20 moving frames counted with the tap's
    EXPECT_EQ(h.g().frames, 20);
    h.g().podemover = 0;
    h.frames(300);
    EXPECT_EQ(h.g().frames, 20);
    EXPECT_EQ(h.count<cano>(), 0);
    h.g().podemover = 1;
    const auto sent = walls_over(h, 30);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].frame, 30);
}

TEST(wall_timer, the_wide_gap_switch_tosses_a_coin_per_wall) {
    game_harness h(5);
    h.g().bonuscanomaior = 1;
    show_title(h);
    start_game(h);
    park_flyer(h);
    const auto sent = walls_over(h, 50 * 40);
    ASSERT_EQ(sent.size(), 40u);
    int wide = 0;
    for (const auto& s : sent)
        wide += s.wide ? 1 : 0;
    EXPECT_GT(wide, 8);
    EXPECT_LT(wide, 32);
    for (std::size_t i = 1; i < sent.size(); ++i)
        EXPECT_EQ(sent[i].frame - sent[i - 1].frame, 50);
}

// The ghost run replays the stored gaps in order, then stores fresh ones.
TEST(wall_timer, the_ghost_run_replays_stored_gaps_then_records_new_ones) {
    game_harness h(8);
    game_state& g = h.g();
    g.bonusghost = 1;
    g.bonuscanomaior = 1; // ignored in the ghost run: normal walls only
    const double stored[] = {200, 333, 480};
    for (int i = 0; i < 3; ++i)
        g.padrao2p.set(i, stored[i]);
    g.padrao2pindmax = 3;
    show_title(h);
    start_game(h);
    park_flyer(h);
    const auto sent = walls_over(h, 50 * 6);
    ASSERT_EQ(sent.size(), 6u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sent[static_cast<std::size_t>(i)].y, stored[i]) << i;
    for (const auto& s : sent)
        EXPECT_FALSE(s.wide);
    EXPECT_EQ(g.padrao2pind, 3);
    EXPECT_EQ(g.padrao1pind, 6);
    // Stored positions were not written over; fresh ones go at 3, 4, 5.
    EXPECT_EQ(g.padrao1p.get(0), 0);
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(g.padrao1p.get(i), sent[static_cast<std::size_t>(i)].y) << i;
}

} // namespace
} // namespace sky::test
