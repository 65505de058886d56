// The title's texts: the XP line, the win counters, the description line
// with its selection ring, the statistics panel and the large character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/bigzupo.hpp"
#include "screens/bt05a.hpp"
#include "screens/clock_text.hpp"
#include "support/scenario.hpp"

namespace sky::test {
namespace {

// Positions are compared exactly, so a text moved by even a fraction is not found. Matches keep
// their draw order, which lets callers tell apart texts drawn over each other at one point: index
// 0 is the lower one, index 1 the one on top.
std::vector<drawn<kept_text>> texts_at(game_harness& h, double x, double y) {
    std::vector<drawn<kept_text>> out;
    for (const auto& d : draws_of<kept_text>(h))
        if (d.x == x && d.y == y) out.push_back(d);
    return out;
}

// A title shown a few frames, without the maker's splash.
game_harness title(std::map<std::string, double> save1 = {}) {
    // emplace adds the key only when the caller has not set it, so a test can still pass its own
    // "firstloadd".
    save1.emplace("firstloadd", 0);
    return game_harness(1, save1);
}

// The cases sit on both sides of each change in digit count and of the upper limit: 7 is padded to
// 0007, 1000 fills the field, and 123456 is held at 9999 instead of growing to six digits.
TEST(title_texts, the_xp_line_always_shows_four_digits) {
    struct xp_case {
        double xp;
        const char* text;
    };
    const xp_case cases[] = {
        {0, "XP: 0000"},    {7, "XP: 0007"},    {10, "XP: 0010"},   {42, "XP: 0042"},
        {99, "XP: 0099"},   {100, "XP: 0100"},  {512, "XP: 0512"},  {999, "XP: 0999"},
        {1000, "XP: 1000"}, {9998, "XP: 9998"}, {9999, "XP: 9999"}, {123456, "XP: 9999"},
    };
    for (const auto& c : cases) {
        // A new harness for each case keeps its saved values and title apart from the case before.
        game_harness h = title({{"tp", c.xp}});
        h.host().record_draws(true);
        show_title(h);
        h.frame();
        const auto line = texts_at(h, 240, 485);
        // The size is asserted before line[0] is read, as indexing an empty vector is undefined. A
        // failed ASSERT leaves the whole test, so the later cases do not run.
        ASSERT_EQ(line.size(), 1u) << c.xp;
        EXPECT_EQ(line[0].text, c.text);
        EXPECT_EQ(line[0].colour, black);
        EXPECT_EQ(line[0].font, font_id::mira);
        EXPECT_EQ(line[0].h, halign::center);
    }
}

TEST(title_texts, the_reticle_turns_both_ways_and_shows_the_tap_hint) {
    game_harness h = title();
    h.host().record_draws(true);
    show_title(h);
    // With the frame inside show_title this makes 11 frames. The angles checked below fit steps of
    // 1 and -4 a frame: 11 * 1 = 11 and 11 * -4 = -44.
    h.frames(10);
    const auto reticles = draws_of<image_op>(h, "mira");
    ASSERT_EQ(reticles.size(), 2u);
    EXPECT_EQ(reticles[0].angle, 11);
    EXPECT_EQ(reticles[0].xscale, 1);
    EXPECT_EQ(reticles[1].angle, -44);
    EXPECT_EQ(reticles[1].xscale, 2);
    const auto hint = draws_of<image_op>(h, "taphere");
    ASSERT_EQ(hint.size(), 1u);
    EXPECT_EQ(hint[0].x, 240);
    EXPECT_EQ(hint[0].y, 600);
    // Ties the hint's image frame to the reticle's without fixing its number, so the two must
    // change in step.
    EXPECT_EQ(hint[0].frame, reticles[0].frame);
}

TEST(title_texts, two_player_mode_shows_the_win_counters_with_two_digits) {
    // One count below ten and one above it: 3 needs the leading zero, 12 already has two digits.
    game_harness h = title({{"bonus2pativv", 1}, {"ponewinn", 3}, {"ptwowinn", 12}});
    h.host().record_draws(true);
    show_title(h);
    h.frame();
    const auto p1 = texts_at(h, 120, 60), p2 = texts_at(h, 360, 60);
    ASSERT_EQ(p1.size(), 1u);
    ASSERT_EQ(p2.size(), 1u);
    EXPECT_EQ(p1[0].text, "P1: 03");
    EXPECT_EQ(p2[0].text, "P2: 12");
    EXPECT_EQ(p1[0].colour, white);
    EXPECT_EQ(p1[0].font, font_id::pvp);
    EXPECT_TRUE(draws_of<image_op>(h, "ar").empty()) << "the label is there but unseen";
}

// A damaged store can hold anything; no count of games or wins is below 0.
TEST(title_texts, a_negative_count_from_the_store_reads_as_0) {
    game_harness h = title({{"tp", -50}});
    h.host().record_draws(true);
    show_title(h);
    h.frame();
    const auto line = texts_at(h, 240, 485);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0].text, "XP: 0000");

    // -0.5 covers a fraction just below 0, which must also read as 00 and show no minus sign.
    game_harness two = title({{"bonus2pativv", 1}, {"ponewinn", -3}, {"ptwowinn", -0.5}});
    two.host().record_draws(true);
    show_title(two);
    two.frame();
    const auto p1 = texts_at(two, 120, 60), p2 = texts_at(two, 360, 60);
    ASSERT_EQ(p1.size(), 1u);
    ASSERT_EQ(p2.size(), 1u);
    EXPECT_EQ(p1[0].text, "P1: 00");
    EXPECT_EQ(p2[0].text, "P2: 00");
}

TEST(title_texts, the_description_line_and_its_ring) {
    // One description number with the line and ring it must give. The ring places form a grid, 90
    // apart across and 85 down, five to a row: description 8 is the third of the second row, so x
    // = 60 + 2 * 90 = 240 and y = 425 + 85 = 510. Description 0 has a ring only in two-player
    // mode, at the same place as description 11.
    struct description_case {
        double descricao, bonusp2;
        const char* text;
        double ring_x, ring_y; // 0: no ring
    };
    const description_case cases[] = {
        {0, 0, "SKYZUPO - MOSSWORKS -  v.1.0.21", 0, 0},
        {0, 1, "SKYZUPO - MOSSWORKS -  v.1.0.21", 60, 595},
        {1, 0, "EXTRA LIFE EVERY NEW RECORD", 60, 425},
        {2, 0, "5 MINUTES CHALLENGE", 150, 425},
        {3, 0, "SOUND ON / OFF", 240, 425},
        {4, 0, "RESET TECORDS", 330, 425},
        {5, 0, "CUSTOMIZE COLORS", 420, 425},
        {6, 0, "DISPLAY TRAJECTORIES", 60, 510},
        {7, 0, "PLAYER VS GHOST", 150, 510},
        {8, 0, "MAGIC SHIELD", 240, 510},
        {9, 0, "MORE SPACE BETWEEN WALLS", 330, 510},
        {10, 0, "DOUBLE POINTS BEFORE RECORD", 420, 510},
        {11, 1, "PLAYER VS PLAYER", 60, 595},
    };
    for (const auto& c : cases) {
        game_harness h = title({{"bonus2pativv", c.bonusp2}});
        // Set straight in the game state, before the first frame builds and draws the title. The
        // checks below read that same frame, with no further step.
        h.g().descricao = c.descricao;
        h.host().record_draws(true);
        show_title(h);
        const auto line = texts_at(h, 240, 356);
        ASSERT_EQ(line.size(), 1u) << c.descricao;
        EXPECT_EQ(line[0].text, c.text);
        EXPECT_EQ(line[0].colour, white);
        EXPECT_EQ(line[0].font, font_id::xp);
        EXPECT_EQ(line[0].v, valign::top);
        const auto ring = draws_of<image_op>(h, "selecao");
        // 0 can stand for "no ring" because the leftmost ring in the table is at x = 60. The
        // continue skips the ring checks, which would index an empty vector.
        if (c.ring_x == 0) {
            EXPECT_TRUE(ring.empty()) << c.descricao;
            continue;
        }
        ASSERT_EQ(ring.size(), 1u) << c.descricao;
        EXPECT_EQ(ring[0].x, c.ring_x);
        EXPECT_EQ(ring[0].y, c.ring_y);
    }
}

TEST(title_texts, the_ring_shows_about_fifty_draws_and_any_press_brings_it_back) {
    game_harness h = title();
    h.g().descricao = 8;
    h.host().record_draws(true);
    show_title(h);
    int shown = 0;
    // Each pass looks at the last drawn frame before stepping to the next, so the count covers the
    // draws of frames 1 to 80, the first being the one from show_title. The log then holds frame
    // 81, which the check after the loop reads.
    for (int d = 0; d < 80; ++d) {
        shown += draws_of<image_op>(h, "selecao").empty() ? 0 : 1;
        h.frame();
    }
    // The bounds leave one draw of slack on either side of fifty.
    EXPECT_GE(shown, 49);
    EXPECT_LE(shown, 51);
    EXPECT_TRUE(draws_of<image_op>(h, "selecao").empty());
    // tap steps a frame itself, so the log already holds the draws of the press frame.
    h.tap(400, 150); // anywhere, above the start zone
    EXPECT_EQ(draws_of<image_op>(h, "selecao").size(), 1u);
    EXPECT_EQ(h.g().descricao, 8) << "a press does not change the description";
}

TEST(title_texts, the_statistics_panel_in_its_three_variants) {
    // The height differs in each variant (160, 130 or 120), so looking for the panel at y also
    // checks which variant was drawn.
    struct panel_case {
        double five, p2;
        double y;
        const char* white_text;
    };
    const panel_case cases[] = {
        {0, 0, 160, "DEVICE RECORD:\n31\n\nACTUAL RECORD:\n17\n\nPLAYER XP:\n44"},
        {1, 0, 130, "DEVICE RECORD:\n31\n\nACTUAL RECORD:\n\n\nPLAYER XP:\n44\n\n5 MIN CHALLENGE:"},
        {0, 1, 120,
         "DEVICE RECORD:\n31\n\nACTUAL RECORD:\n17\n\nPLAYER XP:\n44\n\nPVP:\n"
         "P1         vs         P2"},
    };
    for (const auto& c : cases) {
        game_harness h = title({{"devicerecordd", 31},
                                {"score", 17},
                                {"tp", 44},
                                {"bonus2pativv", c.p2},
                                {"ponewinn", 2},
                                {"ptwowinn", 5}});
        h.g().bonus5minchallenge = c.five;
        // Set in all three cases, though only the challenge variant may show it; the exact white
        // text proves that the 9 stays out of the other two.
        h.g().recorde5min = 9;
        h.host().record_draws(true);
        show_title(h);
        h.frame();
        const auto panel = texts_at(h, 360, c.y);
        ASSERT_GE(panel.size(), 1u) << c.y;
        EXPECT_EQ(panel[0].text, c.white_text);
        EXPECT_EQ(panel[0].colour, white);
        EXPECT_EQ(panel[0].font, font_id::xp);
        EXPECT_EQ(panel[0].h, halign::center);
        EXPECT_EQ(panel[0].v, valign::top);
        if (c.five == 1) {
            ASSERT_EQ(panel.size(), 2u);
            EXPECT_EQ(panel[1].text, "\n\n\n\n9 (5min)") << "over the fifth line";
            EXPECT_EQ(panel[1].colour, yellow);
            const auto clock = texts_at(h, 360, 305);
            ASSERT_EQ(clock.size(), 1u);
            EXPECT_EQ(clock[0].text, "05:00");
            EXPECT_EQ(clock[0].colour, yellow);
        }
        if (c.p2 == 1) {
            const auto wins = texts_at(h, 360, 308);
            ASSERT_EQ(wins.size(), 1u);
            // Both counts are a single text with a fixed gap of 23 spaces. The gap does not shrink
            // for a two-digit count, as the test below expects with 3 and 12.
            EXPECT_EQ(wins[0].text, "2" + std::string(23, ' ') + "5");
            EXPECT_EQ(wins[0].colour, yellow);
        }
    }
}

// The same title up frame after frame while its numbers change under it:
// each text must show the numbers of the frame it is drawn in.
TEST(title_texts, every_text_follows_its_numbers_while_the_title_stays_up) {
    game_harness h = title({{"devicerecordd", 31},
                            {"score", 17},
                            {"tp", 44},
                            {"bonus2pativv", 1},
                            {"ponewinn", 2},
                            {"ptwowinn", 5}});
    h.host().record_draws(true);
    show_title(h);
    h.frame();
    // Gives "(none)" for a missing text instead of indexing past the end, so the comparison fails
    // with the name of the case and the loop goes on.
    const auto text_at = [&](double x, double y, std::size_t n = 0) {
        const auto t = texts_at(h, x, y);
        return t.size() > n ? t[n].text : std::string("(none)");
    };
    const std::string pvp = "\n\nPVP:\nP1         vs         P2";
    struct change_case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(game_state&);
        double x, y;
        std::size_t n; // which text drawn there
        std::string text;
    };
    // The order matters: all cases run on one title and their changes add up. The XP set to 46 in
    // the second case is still in each later panel text, and the 3 in "wins in the panel" comes
    // from "p1 wins". Moving or removing a case changes what the later ones must expect.
    const change_case cases[] = {
        {"xp line", [](game_state& g) { g.timesplayed = 45; }, 240, 485, 0, "XP: 0045"},
        {"xp in the panel", [](game_state& g) { g.timesplayed = 46; }, 360, 120, 0,
         "DEVICE RECORD:\n31\n\nACTUAL RECORD:\n17\n\nPLAYER XP:\n46" + pvp},
        {"record", [](game_state& g) { g.recorde = 18; }, 360, 120, 0,
         "DEVICE RECORD:\n31\n\nACTUAL RECORD:\n18\n\nPLAYER XP:\n46" + pvp},
        {"device record", [](game_state& g) { g.devicerecord = 32; }, 360, 120, 0,
         "DEVICE RECORD:\n32\n\nACTUAL RECORD:\n18\n\nPLAYER XP:\n46" + pvp},
        {"p1 wins", [](game_state& g) { g.player1vitorias = 3; }, 120, 60, 0, "P1: 03"},
        {"p2 wins", [](game_state& g) { g.player2vitorias = 11; }, 360, 60, 0, "P2: 11"},
        {"wins in the panel", [](game_state& g) { g.player2vitorias = 12; }, 360, 308, 0,
         "3" + std::string(23, ' ') + "12"},
        {"one player", [](game_state& g) { g.bonusp2 = 0; }, 360, 160, 0,
         "DEVICE RECORD:\n32\n\nACTUAL RECORD:\n18\n\nPLAYER XP:\n46"},
        {"challenge", [](game_state& g) { g.bonus5minchallenge = 1; }, 360, 130, 0,
         "DEVICE RECORD:\n32\n\nACTUAL RECORD:\n\n\nPLAYER XP:\n46\n\n5 MIN CHALLENGE:"},
        {"challenge record", [](game_state& g) { g.recorde5min = 12; }, 360, 130, 1,
         "\n\n\n\n12 (5min)"},
        {"challenge record again", [](game_state& g) { g.recorde5min = 13; }, 360, 130, 1,
         "\n\n\n\n13 (5min)"},
    };
    for (const auto& c : cases) {
        c.change(h.g());
        // The change is made between frames, so this one frame is all the title gets to show the
        // new number.
        h.frame();
        EXPECT_EQ(text_at(c.x, c.y, c.n), c.text) << c.what;
    }
}

TEST(title_texts, the_panel_hides_under_the_splash_and_the_colour_panel) {
    // No saved values here, unlike title(), so "firstloadd" is absent.
    game_harness h; // first launch: the splash is up
    h.host().record_draws(true);
    show_title(h);
    EXPECT_TRUE(texts_at(h, 360, 160).empty());
    game_harness k = title();
    k.host().record_draws(true);
    show_title(k);
    bt05a& panel = k.w().create<bt05a>(359, 230);
    k.frame();
    EXPECT_TRUE(texts_at(k, 360, 160).empty());
    k.w().destroy(panel);
    k.frame();
    // The text coming back at the same point shows that the empty answers above mean a hidden
    // panel and not a wrong position.
    EXPECT_EQ(texts_at(k, 360, 160).size(), 1u);
}

TEST(title_texts, the_clock_keeps_its_last_time_after_the_time_out) {
    game_harness h = title();
    h.g().bonus5minchallenge = 1;
    // A count already below 0 must read as 00:00 and not as a negative time.
    h.g().rframes = -99;
    h.host().record_draws(true);
    show_title(h);
    h.frame();
    const auto clock = texts_at(h, 360, 305);
    ASSERT_EQ(clock.size(), 1u);
    EXPECT_EQ(clock[0].text, "00:00");
}

// The table works at 30 frames a second, rounded up to whole seconds. 8971 / 30 is just over 299,
// so it counts as 300 and reads 05:00; 8970 / 30 is exactly 299 and reads 04:59. Only 0 gives
// 00:00, as a single frame left still reads 00:01.
TEST(clock_text, whole_seconds_left_a_started_second_counting_whole) {
    struct clock_case {
        double rframes;
        const char* text;
    };
    const clock_case cases[] = {
        {9000, "05:00"}, {8971, "05:00"}, {8970, "04:59"}, {8941, "04:59"}, {8940, "04:58"},
        {1800, "01:00"}, {1799, "01:00"}, {1770, "00:59"}, {300, "00:10"},  {299, "00:10"},
        {270, "00:09"},  {30, "00:01"},   {1, "00:01"},    {0, "00:00"},
    };
    for (const auto& c : cases) {
        // clock_fields fills both values and clock_text formats them, so each case checks the two
        // together.
        double minutos = 0, segundos = 0;
        clock_fields(c.rframes, minutos, segundos);
        EXPECT_EQ(clock_text(minutos, segundos), c.text) << c.rframes;
    }
}

// What one value of cor must give: the image of the see-through colour layer, its alpha, and the
// image laid over it. Blue alone uses 0.6.
struct big_case {
    double cor;
    const char* colour_layer;
    double alpha;
    const char* top_layer;
};

TEST(title_texts, the_large_character_wears_the_palette) {
    const big_case cases[] = {
        {0, "bigzupo2", 0.8, "bigzupo4"},           {1, "bigzupo2red", 0.8, "bigzupo4red"},
        {2, "bigzupo2green", 0.8, "bigzupo4green"}, {3, "bigzupo2yellow", 0.8, "bigzupo4yellow"},
        {4, "bigzupo2blue", 0.6, "bigzupo4blue"},
    };
    for (const auto& c : cases) {
        game_harness h = title();
        h.g().cor = c.cor;
        h.host().record_draws(true);
        show_title(h);
        std::vector<std::string> names;
        // Keeps the character's images in draw order. rfind with position 0 can match only at the
        // start of the name, so it works as a prefix test.
        for (const auto& d : draws_of<image_op>(h))
            if (d.sprite->name.rfind("bigzupo", 0) == 0 || d.sprite->name == "ombro" ||
                d.sprite->name == "beta")
                names.emplace_back(d.sprite->name);
        const std::vector<std::string> expected{"beta",     "bigzupo0",     "bigzupo1",  "bigzupo2",
                                                "bigzupo3", c.colour_layer, c.top_layer, "ombro"};
        // Comparing whole lists checks the stacking order as well as the images, and an extra or
        // missing layer fails too.
        EXPECT_EQ(names, expected) << c.cor;
        const auto colour = draws_of<image_op>(h, c.colour_layer);
        // For cor 0 the colour layer is the same image as the base, "bigzupo2", and is drawn
        // twice; back() takes the later draw, which is the colour layer.
        EXPECT_DOUBLE_EQ(colour.back().alpha, c.alpha);
        const auto shadow = draws_of<image_op>(h, "bigzupo0");
        EXPECT_EQ(shadow[0].x, 110);
        EXPECT_EQ(shadow[0].y, 325);
    }
}

TEST(title_texts, the_large_character_in_the_custom_colour) {
    game_harness h = title();
    h.g().bonusccolors = 1;
    // Three different values, so that swapped colour channels would fail the comparison.
    h.g().cred = 10;
    h.g().cgreen = 250;
    h.g().cblue = 30;
    h.host().record_draws(true);
    show_title(h);
    const rgb custom{10, 250, 30};
    const auto body = draws_of<image_op>(h, "bigzupo2");
    // The first draw is the base and the second the tinted layer, so the checks use index 1.
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(body[1].colour, custom);
    EXPECT_DOUBLE_EQ(body[1].alpha, 0.8);
    const auto top = draws_of<image_op>(h, "bigzupo4");
    // The top image is also drawn twice: first plain, white and opaque, then again in the custom
    // colour at 0.8.
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].colour, white);
    EXPECT_EQ(top[0].alpha, 1);
    EXPECT_EQ(top[1].colour, custom);
    EXPECT_DOUBLE_EQ(top[1].alpha, 0.8);
}

TEST(title_texts, the_large_character_blinks_after_60_frames_then_every_90_to_150) {
    game_harness h = title();
    h.host().record_draws(true);
    show_title(h);
    std::vector<int> blink_starts;
    double last = 0;
    for (int f = 1; f <= 900; ++f) {
        // Read before the step, so pass f sees the draws of frame f, with show_title's frame as 1.
        // Indexing [0] relies on the eyes being drawn in each frame.
        const double eye = draws_of<image_op>(h, "bigzupo3")[0].frame;
        // Only the change from frame 0 to 1 counts, so a blink is noted once however long frame 1
        // stays up.
        if (eye == 1 && last == 0) blink_starts.push_back(f);
        last = eye;
        h.frame();
    }
    // 900 frames are enough even with the longest gaps: starts at 62, 215, 368, 521, 674 and 827
    // would still give six.
    ASSERT_GE(blink_starts.size(), 5u);
    // The alarm fires in the 61st frame; the eyes move from that frame's draw on,
    // so the first new eye frame shows in the 62nd.
    EXPECT_EQ(blink_starts[0], 62);
    for (std::size_t i = 1; i < blink_starts.size(); ++i) {
        const int gap = blink_starts[i] - blink_starts[i - 1];
        // Three blink draws, then the new alarm's 90 to 150 frames.
        EXPECT_GE(gap, 90 + 3) << i;
        EXPECT_LE(gap, 150 + 3) << i;
    }
}

} // namespace
} // namespace sky::test
