// The title reads cleanly: nothing turns across its lines of text, the texts
// that stand on the switches and the wordmark have plates under them, and the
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
        h.host().record_draws(true);
        show_title(h);
    }
    area drawn(const image_op& d) { return image_area(d); }
    game_harness h;
};

TEST_F(title_look, the_turning_reticles_never_cross_the_description_or_the_xp_line) {
    // Every description in turn, long enough for the large reticle to turn
    // through every angle on each and the small one through most.
    for (int descricao = 0; descricao <= 11; ++descricao) {
        h.g().descricao = descricao;
        for (int f = 0; f < 30; ++f) {
            h.frame();
            const auto reticles = draws_of<image_op>(h, "mira");
            ASSERT_EQ(reticles.size(), 2u);
            std::vector<kept_text> lines;
            for (const auto& t : draws_of<kept_text>(h))
                if ((t.x == 240 && t.y == 356) || t.text.starts_with("XP: ")) lines.push_back(t);
            ASSERT_EQ(lines.size(), 2u) << "the description and the XP line";
            for (const auto& r : reticles)
                for (const auto& t : lines)
                    EXPECT_FALSE(overlap(drawn(r), text_area(t)))
                        << "the reticle at scale " << r.xscale << ", angle " << r.angle
                        << " crosses \"" << t.text << "\"";
        }
    }
}

TEST(title_plates, the_xp_line_and_the_win_counters_lie_on_plates_over_whatever_is_under_them) {
    struct plate_case {
        const char* name;
        double x, y; // where the text is drawn
        const char* plate;
        bool two_players;
    };
    const plate_case cases[] = {
        {"the XP line", 240, 485, "xp_plate", false},
        {"the XP line, two players", 240, 485, "xp_plate", true},
        {"P1's counter", 120, 60, "pvp_plate", true},
        {"P2's counter", 360, 60, "pvp_plate", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game_harness h(1, {{"firstloadd", 0},
                           {"bonus2pativv", c.two_players ? 1.0 : 0.0},
                           {"ponewinn", 3},
                           {"ptwowinn", 12}});
        h.host().record_draws(true);
        show_title(h);
        h.frames(25); // the labels at rest
        const auto& draws = h.host().log().draws;
        const auto at = [&](const auto& d) { return d.x == c.x && d.y == c.y; };
        const auto image = [&](std::size_t k) { return std::get_if<image_op>(&draws[k].op); };
        std::size_t text = draws.size(), plate = draws.size();
        for (std::size_t k = 0; k < draws.size(); ++k) {
            if (const auto* t = std::get_if<kept_text>(&draws[k].op); t && at(*t)) text = k;
            if (const auto* i = image(k); i && i->sprite->name == c.plate && at(*i)) plate = k;
        }
        ASSERT_LT(text, draws.size()) << "no text at " << c.x << ", " << c.y;
        ASSERT_LT(plate, text) << "the plate must be drawn, and under the text";
        const kept_text& shown = std::get<kept_text>(draws[text].op);
        const area letters = text_area(shown);
        const area under = image_area(*image(plate));
        EXPECT_TRUE(under.left <= letters.left && under.right >= letters.right &&
                    under.top <= letters.top && under.bottom >= letters.bottom)
            << "the plate does not hold \"" << shown.text << "\"";
        // Every other picture the text touches, the whole-screen backdrop
        // with its wordmark among them, is drawn before the plate.
        for (std::size_t k = plate + 1; k < draws.size(); ++k) {
            const image_op* i = image(k);
            if (!i) continue;
            EXPECT_FALSE(overlap(image_area(*i), letters))
                << i->sprite->name << " at " << i->x << ", " << i->y << " is drawn over \""
                << shown.text << "\"";
        }
        bool on_something = false;
        for (std::size_t k = 0; k < plate; ++k)
            on_something |= image(k) && image(k)->sprite->name != "fundo" &&
                            overlap(image_area(*image(k)), letters);
        if (c.y == 485) {
            EXPECT_TRUE(on_something) << "the switches were meant to lie under the line";
        }
    }
}

TEST_F(title_look, the_reticle_stays_within_the_sound_switch_at_every_angle) {
    // It turns about (240, 400), inside the sound switch's tile: were it any
    // larger it would poke out into the gap under the description line.
    for (int f = 0; f < 95; ++f) {
        h.frame();
        const auto reticles = draws_of<image_op>(h, "mira");
        ASSERT_EQ(reticles.size(), 2u);
        const auto switch_drawn = draws_of<image_op>(h, "bt03");
        ASSERT_EQ(switch_drawn.size(), 1u);
        const area sound = drawn(switch_drawn[0]);
        for (const auto& r : reticles) {
            const area a = drawn(r);
            EXPECT_TRUE(a.left >= sound.left && a.right <= sound.right && a.top >= sound.top &&
                        a.bottom <= sound.bottom)
                << "the reticle at scale " << r.xscale << ", angle " << r.angle
                << " reaches out of the sound switch: " << a.left << ".." << a.right << " x "
                << a.top << ".." << a.bottom;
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
        const auto texts = draws_of<kept_text>(h);
        const kept_text* block = nullptr;
        const kept_text* below = nullptr;
        for (const auto& t : texts) {
            if (t.x != 360) continue;
            if (t.text.find("DEVICE RECORD:") == 0) block = &t;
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
        const auto notice = draws_of<image_op>(h, "direitos");
        ASSERT_EQ(notice.size(), 1u);
        const area n = drawn(notice[0]);
        EXPECT_NEAR(n.cx(), 240, 1) << "frame " << f;
        EXPECT_GE(n.top, 0);
        EXPECT_LE(n.bottom, 800);
        for (const char* other : {"htp", "howto", "mossworks", "taphere", "btstart"})
            for (const auto& d : draws_of<image_op>(h, other))
                EXPECT_FALSE(overlap(n, drawn(d)))
                    << "frame " << f << ": the notice runs into " << other;
    }
}

} // namespace
} // namespace sky::test
