// Fair play: with the fixed physics, the gap sizes and the collision masks, a
// player who reads the walls on screen passes walls whose gaps jump the whole
// range (330 units) from one wall to the next, in both directions, and the
// wider gaps too.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "course/cano.hpp"
#include "course/cano2.hpp"
#include "support/scenario.hpp"

namespace sky::test {
namespace {

// The player's own picture of the course: where each wall on screen is and
// how wide its gap is. The player keeps a margin of 3 units to every edge.
struct seen_wall {
    double x, gap_y, half_gap;
};

// A player who looks 40 frames ahead (the width of the screen in front of the
// character) and flaps only when not flapping would lead into a wall.
class pilot {
  public:
    bool wants_tap(game_harness& h) {
        const zupo* z = h.first<zupo>();
        if (!z) return false;
        walls_.clear();
        for (const cano* c : h.w().all<cano>())
            walls_.push_back({c->x, c->y, 105});
        for (const cano2* c : h.w().all<cano2>())
            walls_.push_back({c->x, c->y, 145});
        seen_.clear();
        if (survives(z->y, z->vspeed, 0, false)) return false;
        seen_.clear();
        return z->y > 0 && survives(z->y, z->vspeed, 0, true);
    }

  private:
    static constexpr int horizon = 40;
    static constexpr double margin = 3;

    bool clear(double y, int k) const {
        if (y + 18 + margin >= 690) return false; // the floor
        for (const seen_wall& w : walls_) {
            const double x = w.x - 6 * k;
            if (std::fabs(x - 240) >= 38 + 18 + margin) continue;
            if (y - 18 - margin <= w.gap_y - w.half_gap || y + 18 + margin >= w.gap_y + w.half_gap)
                return false;
        }
        return true;
    }
    // Frame k + 1 with or without a flap at its start.
    bool survives(double y, double v, int k, bool tap) {
        if (tap && y <= 0) return false;
        v = (tap ? -12 : v) + 0.8;
        y += v;
        ++k;
        if (!clear(y, k)) return false;
        if (k == horizon) return true;
        const auto key = std::make_tuple(k, std::lround(y * 10), std::lround(v * 10));
        if (!seen_.insert(key).second) return false; // explored already, and it failed
        return survives(y, v, k, false) || survives(y, v, k, true);
    }

    std::vector<seen_wall> walls_;
    std::set<std::tuple<int, long, long>> seen_;
};

struct course_case {
    const char* name;
    std::vector<double> gaps;
    bool wide;
};

TEST(fair_course, every_jump_between_gaps_can_be_flown) {
    const course_case cases[] = {
        {"normal walls, extreme jumps",
         {520, 190, 520, 190, 355, 190, 520, 520, 190, 190, 520, 190},
         false},
        {"wide walls, extreme jumps", {190, 520, 190, 520, 190, 520}, true},
    };
    for (const auto& c : cases) {
        game_harness h;
        show_title(h);
        start_game(h);
        h.g().frames = -1000000; // the walls come at the timer's pace, placed by hand
        pilot p;
        std::size_t sent = 0;
        const int frames = 50 * static_cast<int>(c.gaps.size()) + 120;
        for (int f = 1; f < frames && h.first<zupo>(); ++f) {
            if (f % 50 == 0 && sent < c.gaps.size()) {
                if (c.wide)
                    h.w().create<cano2>(520, c.gaps[sent++]).set_motion(180, 6);
                else
                    h.w().create<cano>(520, c.gaps[sent++]).set_motion(180, 6);
            }
            if (p.wants_tap(h)) {
                h.press(240, 700);
                h.frame();
                h.release();
            } else {
                h.frame();
            }
        }
        EXPECT_NE(h.first<zupo>(), nullptr) << c.name;
        EXPECT_EQ(h.g().pontos, static_cast<double>(c.gaps.size())) << c.name;
    }
}

} // namespace
} // namespace sky::test
