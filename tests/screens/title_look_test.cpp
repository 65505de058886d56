// The title reads cleanly: nothing turns across its lines of text, and the
// rights notice sits centred, clear of the labels around it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/drawn_box.hpp"
#include "support/scenario.hpp"

namespace sky::test {
namespace {

class title_look : public ::testing::Test {
  protected:
    title_look() : h(1, {{"firstloadd", 0}}) {
        h.w().record_draws(true);
        show_title(h);
    }
    area drawn(const draw_record& d) { return image_area(h.w().sprites(), d); }
    game_harness h;
};

TEST_F(title_look, the_turning_reticles_never_cross_the_description_or_the_xp_line) {
    // Every description in turn, long enough for the large reticle to turn
    // through every angle on each and the small one through most.
    for (int descricao = 0; descricao <= 11; ++descricao) {
        h.g().descricao = descricao;
        for (int f = 0; f < 30; ++f) {
            h.frame();
            const auto reticles = draws_of(h, "image", "mira");
            ASSERT_EQ(reticles.size(), 2u);
            std::vector<draw_record> lines;
            for (const draw_record& t : draws_of(h, "text"))
                if ((t.x == 240 && t.y == 356) || t.name.starts_with("XP: ")) lines.push_back(t);
            ASSERT_EQ(lines.size(), 2u) << "the description and the XP line";
            for (const draw_record& r : reticles)
                for (const draw_record& t : lines)
                    EXPECT_FALSE(overlap(drawn(r), text_area(t)))
                        << "the reticle at scale " << r.xscale << ", angle " << r.angle
                        << " crosses \"" << t.name << "\"";
        }
    }
}

TEST_F(title_look, the_statistics_lines_never_run_into_the_clock_or_the_win_counters) {
    struct mode_case {
        const char* name;
        double five_min, p2;
        double below_x, below_y; // the line drawn under the block
    };
    const mode_case cases[] = {{"five-minute clock", 1, 0, 360, 305},
                               {"win counters", 0, 1, 360, 308}};
    for (const auto& c : cases) {
        h.g().bonus5minchallenge = c.five_min;
        h.g().bonusp2 = c.p2;
        h.frame();
        const draw_record* block = nullptr;
        const draw_record* below = nullptr;
        for (const draw_record& t : h.w().log().draws) {
            if (t.op != "text" || t.x != 360) continue;
            if (t.name.find("DEVICE RECORD:") == 0) block = &t;
            if (t.y == c.below_y) below = &t;
        }
        ASSERT_TRUE(block && below) << c.name;
        EXPECT_FALSE(overlap(text_area(*block), text_area(*below)))
            << c.name << " at y " << c.below_y << " runs into the statistics, which end at y "
            << text_area(*block).bottom;
    }
}

TEST_F(title_look, the_rights_notice_is_centred_and_clear_of_the_pill_the_hint_and_the_maker_mark) {
    // From the first frame, while HOW TO PLAY slides in, to long after.
    for (int f = 0; f < 40; ++f) {
        h.frame();
        const auto notice = draws_of(h, "image", "direitos");
        ASSERT_EQ(notice.size(), 1u);
        const area n = drawn(notice[0]);
        EXPECT_NEAR(n.cx(), 240, 1) << "frame " << f;
        EXPECT_GE(n.top, 0);
        EXPECT_LE(n.bottom, 800);
        for (const char* other : {"htp", "howto", "mossworks", "taphere", "btstart"})
            for (const draw_record& d : draws_of(h, "image", other))
                EXPECT_FALSE(overlap(n, drawn(d)))
                    << "frame " << f << ": the notice runs into " << other;
    }
}

} // namespace
} // namespace sky::test
