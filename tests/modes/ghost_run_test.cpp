// The ghost run: what a game records, which game is kept, and the ghost that
// replays it, frame for frame, through the same walls.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "course/cano.hpp"
#include "effects/spark.hpp"
#include "modes/acaboupvp.hpp"
#include "modes/ai.hpp"
#include "modes/ghost_trail.hpp"
#include "modes/ghostcontrole.hpp"
#include "scoring/fimdejogo.hpp"
#include "support/scenario.hpp"

namespace sky::test {
namespace {

// What one game showed, frame by frame from the start tap (frame 0).
struct game_log {
    std::vector<double> player_y;             // while the flyer exists
    std::vector<std::optional<double>> ghost; // the ghost's y, or none
    std::vector<double> walls;                // gap heights in sending order
    int spark_frame = -1;                     // the first frame with a spark
    int panel_frame = -1;                     // the frame that made the panel
};

// Decides, before each frame, whether the player taps in it.
using pilot = std::function<bool(game_harness&, int frame)>;

// Flaps when it sinks below the gap of the next wall to reach, so it passes
// a few walls before it errs.
bool follow_gaps(game_harness& h, int) {
    const zupo* z = h.first<zupo>();
    double target = 400;
    double nearest = 1e9;
    for (const cano* c : h.w().all<cano>())
        if (c->x + 44 >= 222 && c->x < nearest) {
            nearest = c->x;
            target = c->y + 40;
        }
    return z->y > target && z->vspeed > 0;
}

bool hover_low(game_harness& h, int) {
    return h.first<zupo>()->y > 520;
}

// Keeps the flyer out of the course and drops it onto the floor at frame `drop`.
pilot parked_until(int drop) {
    return [drop](game_harness& h, int f) {
        zupo* z = h.first<zupo>();
        if (f == 1) park_flyer(h);
        if (f == drop) {
            z->x = 240;
            z->y = 660;
            z->vspeed = 10;
            z->gravity = 0.8;
        }
        return false;
    };
}

class ghost_run : public ::testing::Test {
  protected:
    // The ghost switch needs 45 XP.
    ghost_run() : h(11, {{"firstloadd", 0}, {"tp", 45}}) {
        show_title(h);
        toggle_ghost();
        EXPECT_EQ(h.g().bonusghost, 1);
    }
    void toggle_ghost() { h.tap(150, 510); }

    // Plays one game from the start tap until the title is back.
    game_log play(const pilot& p, const std::function<void(int)>& each = {}) {
        game_log log;
        std::vector<std::int64_t> seen;
        auto note = [&](int f) {
            if (const zupo* z = h.first<zupo>()) log.player_y.push_back(z->y);
            const ai* a = h.first<ai>();
            log.ghost.push_back(a ? std::optional<double>(a->y) : std::nullopt);
            if (log.spark_frame < 0 && h.count<spark>() > 0) log.spark_frame = f;
            for (const cano* c : h.w().all<cano>())
                if (std::find(seen.begin(), seen.end(), c->id()) == seen.end()) {
                    seen.push_back(c->id());
                    log.walls.push_back(c->y);
                }
            if (each) each(f);
        };
        start_game(h);
        note(0);
        int f = 1;
        for (; h.count<fimdejogo>() == 0 && f < 5000; ++f) {
            if (h.first<zupo>() && p(h, f))
                h.tap(240, 300);
            else
                h.frame();
            note(f);
        }
        log.panel_frame = f - 1;
        EXPECT_EQ(h.count<fimdejogo>(), 1);
        h.frame(); // the panel's first step keeps the run
        h.press(240, 200);
        EXPECT_TRUE(h.until([&] { return h.count<fimdejogo>() == 0; }, 600));
        h.release();
        show_title(h);
        return log;
    }
    std::vector<double> stored(const grow_array& a, double n) {
        std::vector<double> out;
        for (double k = 0; k < n; ++k)
            out.push_back(a.get(k));
        return out;
    }
    game_harness h;
};

TEST_F(ghost_run, the_ghost_flies_the_stored_run_again_frame_for_frame) {
    const game_log first = play(follow_gaps);
    const double tmax = h.g().padrao2tmax;
    ASSERT_GT(tmax, 5) << "the first game should flap a while";
    const int crash = static_cast<int>(first.player_y.size()); // its first frame without a flyer

    std::vector<double> tind;
    std::vector<std::string> newest_mark;
    const game_log second = play(hover_low, [&](int) {
        tind.push_back(h.g().padrao2tind);
        const entity* newest = nullptr;
        for (entity* e : h.w().everything())
            if (e->is<rastroai>() || e->is<rastroaicrit>()) newest = e;
        newest_mark.emplace_back(newest ? newest->kind().name : "");
    });
    ASSERT_GE(second.spark_frame, 0);
    const int until = std::min(crash, second.spark_frame + 1);
    ASSERT_GT(until, 20);
    for (int f = 0; f < until; ++f) {
        ASSERT_TRUE(second.ghost[f].has_value()) << "frame " << f;
        EXPECT_EQ(*second.ghost[f], first.player_y[f]) << "frame " << f;
    }
    EXPECT_FALSE(second.ghost[until].has_value())
        << "gone at its crash or after the player's spark";
    // The same first walls, in the same order.
    const std::size_t n = std::min(first.walls.size(), second.walls.size());
    ASSERT_GT(n, 0u);
    for (std::size_t k = 0; k < n; ++k)
        EXPECT_EQ(second.walls[k], first.walls[k]) << "wall " << k;
    // One trail mark a frame, warm once two stored flaps or fewer are left.
    bool saw_warm = false;
    for (int f = 1; f < until; ++f) {
        const bool warm = tind[f - 1] >= tmax - 2;
        saw_warm = saw_warm || warm;
        EXPECT_EQ(newest_mark[f], warm ? "rastroaicrit" : "rastroai") << "frame " << f;
    }
    (void)saw_warm;
}

TEST_F(ghost_run, the_first_game_has_no_ghost_and_is_kept_fall_included) {
    std::vector<double> taps{0};
    const game_log first = play([&](game_harness& g, int f) {
        const bool tap = hover_low(g, f);
        if (tap) taps.push_back(f);
        return tap;
    });
    for (std::size_t f = 0; f < first.ghost.size(); ++f)
        ASSERT_FALSE(first.ghost[f].has_value()) << "removed in its first step, frame " << f;
    const int crash = static_cast<int>(first.player_y.size());
    EXPECT_EQ(first.spark_frame, crash) << "the vanished ghost leaves no spark";
    EXPECT_GT(first.panel_frame, crash + 5) << "the dead body falls first";
    EXPECT_EQ(h.g().padrao2f, first.panel_frame + 1) << "every frame up to the panel counts";
    EXPECT_EQ(stored(h.g().padrao2t, h.g().padrao2tmax), taps);
    EXPECT_EQ(stored(h.g().padrao2p, h.g().padrao2pindmax), first.walls);
    EXPECT_EQ(h.g().padrao2recorde, 0);
    for (double v : {h.g().padrao1pind, h.g().padrao2pind, h.g().padrao1tind, h.g().padrao2tind})
        EXPECT_EQ(v, 0);
}

// Two games that only the start tap flaps: the ghost falls alone to the floor.
TEST_F(ghost_run, a_longer_game_keeps_the_replayed_gaps_and_adds_its_own) {
    const game_log a = play(parked_until(230));
    ASSERT_EQ(a.walls.size(), 4u);
    ASSERT_EQ(h.g().padrao2tmax, 1) << "only the start tap";
    const double length_a = h.g().padrao2f;

    int ghost_crash = -1;
    std::vector<std::string> marks;
    bool z_flapped_after_marker = false;
    double ghost_x = 0, ghost_y = 0; // where it was the frame before
    const game_log b = play(parked_until(480), [&](int f) {
        if (ghost_crash < 0 && !h.first<ai>()) {
            ghost_crash = f;
            // It dies on the floor tile's top (y 690) as its box first
            // reaches it, with its spark there.
            EXPECT_LE(ghost_y + 18, 690) << "the frame before, clear of the floor";
            const spark* s = h.first<spark>();
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->x, ghost_x);
            EXPECT_GT(s->y + 18, 690) << "its box reaches the floor";
            EXPECT_LT(s->y - 18, 690) << "and is not yet through it";
        }
        if (const ai* ghost = h.first<ai>()) {
            ghost_x = ghost->x;
            ghost_y = ghost->y;
        }
        if (f == 0 || (ghost_crash < 0 && f < 5)) {
            const entity* newest = nullptr;
            for (entity* e : h.w().everything())
                if (e->is<rastroai>() || e->is<rastroaicrit>()) newest = e;
            marks.emplace_back(newest ? newest->kind().name : "");
        }
        if (ghost_crash >= 0 && f == ghost_crash + 1) {
            EXPECT_EQ(h.count<acaboupvp>(), 1) << "the ghost's spark ends the match";
            EXPECT_EQ(h.count<spark>(), 1);
            zupo* z = h.first<zupo>();
            ASSERT_NE(z, nullptr) << "the player flies on";
            const double v = z->vspeed;
            h.key(key::z);
            z_flapped_after_marker = z->vspeed != v + z->gravity && z->gravity != 0;
        }
    });
    ASSERT_GT(ghost_crash, 0);
    EXPECT_LT(ghost_crash, 60) << "a single flap reaches the floor soon";
    EXPECT_FALSE(z_flapped_after_marker);
    for (const std::string& m : marks)
        EXPECT_EQ(m, "rastroaicrit") << "one stored flap: warm marks from the first step";

    ASSERT_EQ(b.walls.size(), 9u);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(b.walls[k], a.walls[k]) << "replayed wall " << k;
    EXPECT_GT(h.g().padrao2f, length_a);
    EXPECT_EQ(stored(h.g().padrao2p, h.g().padrao2pindmax), b.walls)
        << "the replayed gaps, then its own";
}

// The end of a game on hand-set runs: only a strictly longer game is kept.
TEST_F(ghost_run, only_a_strictly_longer_game_replaces_the_stored_run) {
    struct row {
        double frames;
        bool kept;
    };
    for (const row r : {row{299, false}, row{300, false}, row{301, true}}) {
        game_harness local(5, {{"firstloadd", 0}});
        game_state& g = local.g();
        show_title(local);
        g.bonusghost = 1;
        g.padrao2f = 300;
        g.padrao2tmax = 2;
        g.padrao2t.set(0, 0);
        g.padrao2t.set(1, 40);
        g.padrao2pindmax = 1;
        g.padrao2p.set(0, 333);
        g.padrao2recorde = 9;
        local.w().create<ghostcontrole>(0, 0);
        g.padrao1f = r.frames;
        g.padrao1tind = 3;
        g.padrao1t.set(0, 0);
        g.padrao1t.set(1, 12);
        g.padrao1t.set(2, 77);
        g.padrao1pind = 2;
        g.padrao1p.set(0, 333);
        g.padrao1p.set(1, 200);
        g.pontos = 4;
        g.padrao2tind = 2;
        g.padrao2pind = 1;
        local.w().create<fimdejogo>(240, 400);
        local.frame();
        EXPECT_EQ(g.padrao1f, r.frames) << "no counting under the panel";
        EXPECT_EQ(g.padrao1recorde, 4);
        EXPECT_EQ(g.padrao2f, r.kept ? r.frames : 300) << r.frames;
        EXPECT_EQ(g.padrao2tmax, r.kept ? 3 : 2) << r.frames;
        EXPECT_EQ(g.padrao2t.get(1), r.kept ? 12 : 40) << r.frames;
        EXPECT_EQ(g.padrao2pindmax, r.kept ? 2 : 1) << r.frames;
        EXPECT_EQ(g.padrao2p.get(1), r.kept ? 200 : 0) << r.frames;
        EXPECT_EQ(g.padrao2recorde, r.kept ? 4 : 9) << r.frames;
        for (double v : {g.padrao1pind, g.padrao2pind, g.padrao1tind, g.padrao2tind})
            EXPECT_EQ(v, 0) << r.frames;
    }
}

// Two fingers landing in one frame flap once, and the frame is stored once:
// the ghost takes one stored flap a frame and would otherwise wait for good.
TEST_F(ghost_run, two_fingers_in_one_frame_record_one_flap) {
    start_game(h);
    h.frames(9);
    h.press(240, 300, 0); // both land in frame 10
    h.press(100, 300, 1);
    h.frame();
    h.release(0);
    h.release(1);
    EXPECT_EQ(h.g().padrao1tind, 2);
    EXPECT_EQ(h.g().padrao1t.get(1), 10);
    h.frames(5);
    h.press(200, 300, 2); // a later single finger records as usual
    h.frame();
    EXPECT_EQ(h.g().padrao1tind, 3);
    EXPECT_EQ(h.g().padrao1t.get(2), 16);
}

// The same rule seen from the replay: a game flown with two fingers landing
// at every tap is flown again by its ghost frame for frame, never stalled.
TEST_F(ghost_run, a_game_tapped_with_two_fingers_at_once_is_flown_again_frame_for_frame) {
    const pilot two_fingers = [](game_harness& g, int f) {
        touch_point& second = g.w().input().touch[1];
        const bool tap = follow_gaps(g, f);
        second.pressed = tap;
        second.held = tap;
        second.screen_x = 100;
        second.screen_y = 300;
        return tap;
    };
    const game_log first = play(two_fingers);
    ASSERT_GT(h.g().padrao2tmax, 5) << "the first game should flap a while";
    const int crash = static_cast<int>(first.player_y.size());
    const game_log second = play(hover_low);
    const int until = std::min(crash, second.spark_frame + 1);
    ASSERT_GT(until, 20);
    for (int f = 0; f < until; ++f) {
        ASSERT_TRUE(second.ghost[f].has_value()) << "frame " << f;
        EXPECT_EQ(*second.ghost[f], first.player_y[f]) << "frame " << f;
    }
}

TEST_F(ghost_run, the_ghost_is_drawn_at_half_opacity_with_the_stored_score) {
    play(follow_gaps);
    h.g().padrao2recorde = 7;
    h.host().record_draws(true);
    start_game(h);
    int drawn = 0;
    while (const ai* a = h.first<ai>()) {
        const auto images = draws_of<image_op>(h, "ai");
        ASSERT_EQ(images.size(), 1u);
        const auto& d = images[0];
        EXPECT_EQ(d.frame, a->ganim < 10 ? 0 : a->ganim <= 20 ? 1 : 2) << a->ganim;
        EXPECT_DOUBLE_EQ(d.alpha, 0.5);
        EXPECT_EQ(d.angle, h.g().eixoai);
        EXPECT_EQ(d.x, a->x);
        EXPECT_EQ(d.y, a->y);
        bool score = false;
        for (const auto& t : draws_of<kept_text>(h))
            if (t.text == "7" && t.x == a->x && t.y == a->y) {
                score = true;
                EXPECT_DOUBLE_EQ(t.alpha, 0.6);
                EXPECT_EQ(t.colour, white);
                EXPECT_EQ(t.font, font_id::recorde);
            }
        EXPECT_TRUE(score);
        ++drawn;
        h.frame();
    }
    EXPECT_GT(drawn, 20);
}

// The ghost draws its score translucent just before the HUD, and the
// drawing state carries its opacity on: the HUD score and its shadow must
// still be opaque for as long as the ghost flies.
TEST_F(ghost_run, the_hud_score_stays_opaque_while_the_ghost_flies) {
    play(follow_gaps);
    h.g().padrao2recorde = 7;
    h.host().record_draws(true);
    start_game(h);
    int drawn = 0;
    for (; h.first<ai>(); h.frame()) {
        const std::string score = std::to_string(static_cast<int>(h.g().pontos));
        int hud = 0;
        bool ghost_score = false;
        for (const auto& t : draws_of<kept_text>(h)) {
            if (t.text == "7" && t.alpha < 1) ghost_score = true;
            if (t.font != font_id::score || t.text != score) continue;
            ++hud;
            EXPECT_EQ(t.alpha, 1) << "frame " << drawn << " at (" << t.x << ", " << t.y << ")";
        }
        ASSERT_EQ(hud, 2) << "the score and its shadow, frame " << drawn;
        ASSERT_TRUE(ghost_score) << "frame " << drawn;
        ++drawn;
    }
    EXPECT_GT(drawn, 20);
}

TEST_F(ghost_run, switching_the_ghost_off_and_on_discards_the_stored_run) {
    play(hover_low);
    ASSERT_GT(h.g().padrao2f, 0);
    toggle_ghost();
    EXPECT_EQ(h.g().bonusghost, 0);
    toggle_ghost();
    EXPECT_EQ(h.g().bonusghost, 1);
    EXPECT_EQ(h.g().padrao2f, 0);
    EXPECT_EQ(h.g().padrao2tmax, 0);
    const game_log next = play(hover_low);
    for (std::size_t f = 0; f < next.ghost.size(); ++f)
        ASSERT_FALSE(next.ghost[f].has_value()) << "a first game again, frame " << f;
    EXPECT_EQ(next.spark_frame, static_cast<int>(next.player_y.size())) << "only the player's";
}

} // namespace
} // namespace sky::test
