// The title: what the logo builds in the first frame, the sliding labels,
// the hint, the slider, the rights notice and the maker's splash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scoring/record.hpp"
#include "screens/ar.hpp"
#include "screens/bigzupo.hpp"
#include "screens/direitos.hpp"
#include "screens/direitos_d.hpp"
#include "screens/fundo.hpp"
#include "screens/fundo_mossworks.hpp"
#include "screens/fundoslider.hpp"
#include "screens/howto.hpp"
#include "screens/htp.hpp"
#include "screens/logo.hpp"
#include "screens/logo_d.hpp"
#include "screens/mira.hpp"
#include "support/scenario.hpp"

namespace sky::test {
namespace {

// Checks the title from its first frame to its exit: the order and place of what is built, then
// the motion and fading that follow. Building is compared as two flat lists of placed records, one
// read from the world and one written out by hand. The timed tests count from show_title, which
// has already run the first frame. Draw tests switch recording on before show_title, or that
// frame's pictures would be missed.
struct placed {
    std::string kind;
    double x, y;
};

TEST(title_build, the_logo_builds_the_title_in_the_first_frame_in_order) {
    game_harness h;
    EXPECT_EQ(h.g().clickinicial, 0);
    show_title(h);
    EXPECT_EQ(h.g().clickinicial, 1);
    EXPECT_EQ(h.count<logo>(), 0);
    std::vector<placed> built;
    bool after_logo_spot = false;
    for (const entity* e : h.w().everything()) {
        // Set before the push, so the list starts with fundo itself and leaves out what stood in
        // the world before it.
        if (e->kind().name == "fundo") after_logo_spot = true;
        if (after_logo_spot) built.push_back({std::string(e->kind().name), e->x, e->y});
    }
    // Positions after the frame's move: the slider has gone down 1, the labels 38.
    std::vector<placed> expected{
        {"fundo", 0, 0},       {"fundoslider", 360, 21},
        {"bigzupo", 130, 215}, {"fundo_mossworks", 355, 225},
        {"mira", 240, 400},    {"record", 64, 64},
        {"ar", 462, 64},       {"htp", 20, 736},
        {"howto", 410, 716},   {"menu", 0, 0},
    };
    // The menu's grid: five switches a row, bt11 and four empty cells last.
    for (int n = 1; n <= 11; ++n) {
        // Whole division gives the row and the remainder the column: n = 7 gives row 1, column 1,
        // so (150, 510), and n = 11 gives row 2, column 0, so (60, 595).
        const int row = (n - 1) / 5, col = (n - 1) % 5;
        const std::string name = n < 10 ? "bt0" + std::to_string(n) : "bt" + std::to_string(n);
        expected.push_back({name, 60.0 + 90 * col, 425.0 + 85 * row});
    }
    for (double x : {150, 240, 330, 420})
        expected.push_back({"bt_neutro", x, 595});
    expected.push_back({"btstart", 240, 715});
    expected.push_back({"logo_d", 240, 70});
    // Stops here on a length mismatch, since the loop below indexes both lists.
    ASSERT_EQ(built.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(built[i].kind, expected[i].kind) << i;
        EXPECT_DOUBLE_EQ(built[i].x, expected[i].x) << expected[i].kind;
        EXPECT_DOUBLE_EQ(built[i].y, expected[i].y) << expected[i].kind;
    }
    EXPECT_EQ(h.g().inicio, 1);
}

TEST(title_build, no_splash_once_it_has_been_seen) {
    game_harness h(1, {{"firstloadd", 0}});
    show_title(h);
    EXPECT_EQ(h.count<fundo_mossworks>(), 0);
    EXPECT_EQ(h.count<bigzupo>(), 1);
}

TEST(title_build, the_labels_slide_in_and_rest_after_twenty_frames) {
    game_harness h;
    show_title(h); // frame 1 of the slide: friction first, so it moves 38
    // Friction takes 2 off the speed before each move, so the moves are 38, 36, down to 2.
    // Eighteen of them add up to 378 and bring ar from 500 to 122; the nineteenth makes 380. htp
    // covers the same 380 the other way, from -18 to 362.
    h.frames(17);
    EXPECT_DOUBLE_EQ(h.first<ar>()->x, 122);
    h.frame(); // 19: the last move, of 2
    EXPECT_DOUBLE_EQ(h.first<ar>()->x, 120);
    EXPECT_DOUBLE_EQ(h.first<htp>()->x, 362);
    EXPECT_NE(h.first<ar>()->hspeed, 0);
    h.frame(); // 20: at rest
    EXPECT_EQ(h.first<ar>()->hspeed, 0);
    EXPECT_DOUBLE_EQ(h.first<ar>()->x, 120);
    h.frames(30);
    EXPECT_DOUBLE_EQ(h.first<ar>()->x, 120);
    EXPECT_DOUBLE_EQ(h.first<htp>()->x, 362);
}

TEST(title_build, a_resting_label_holds_the_title_state) {
    game_harness h;
    show_title(h);
    h.frames(25);
    h.g().inicio = 0; // a press above the start zone cannot do this, but a stray write might
    h.frame();
    EXPECT_EQ(h.g().inicio, 1);
}

TEST(title_build, the_slider_runs_from_21_to_420_and_round) {
    game_harness h;
    show_title(h);
    double lowest = 1e9, highest = -1e9;
    std::vector<double> at;
    for (int f = 0; f < 800; ++f) {
        const double y = h.first<fundoslider>()->y;
        at.push_back(y);
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        h.frame();
    }
    EXPECT_EQ(lowest, 21);
    EXPECT_EQ(highest, 420);
    // From 21 to 420 there are 400 places at one a frame: at[0] is 21, at[399] is 420 and at[400]
    // is 21 again. The 800 samples cover two full rounds.
    EXPECT_EQ(at[0], at[400]) << "it repeats every 400 frames";
}

TEST(title_build, the_hint_fades_in_over_ten_draws_at_its_second_frame) {
    game_harness h;
    h.host().record_draws(true);
    show_title(h);
    h.frame(); // made during the first frame's alarm, it first draws in that frame
    // Starts at 2 because the first draw has already passed. Alpha is 0.2 here, reaches 1 at the
    // tenth draw, and the last two rounds show that it stays there.
    for (int d = 2; d <= 12; ++d) {
        const auto hint = draws_of<image_op>(h, "howto");
        ASSERT_EQ(hint.size(), 1u);
        EXPECT_EQ(hint[0].frame, 1);
        EXPECT_NEAR(hint[0].alpha, std::min(1.0, 0.1 * d), 1e-9) << d;
        h.frame();
    }
}

TEST(title_build, any_press_takes_the_rights_notice_away_and_it_fades_in_ten_steps) {
    game_harness h;
    h.host().record_draws(true);
    show_title(h);
    ASSERT_EQ(draws_of<image_op>(h, "mossworks").size(), 1u);
    EXPECT_EQ(draws_of<image_op>(h, "mossworks")[0].x, 240);
    EXPECT_EQ(draws_of<image_op>(h, "mossworks")[0].y, 630);
    h.tap(240, 100); // far above the start zone
    EXPECT_EQ(h.count<direitos>(), 0);
    EXPECT_TRUE(draws_of<image_op>(h, "mossworks").empty()) << "the maker's name goes at once";
    ASSERT_EQ(h.count<direitos_d>(), 1);
    EXPECT_EQ(h.first<direitos_d>()->x, 240);
    EXPECT_EQ(h.first<direitos_d>()->y, 730);
    // The tap's own frame is the first step, so alpha is already 0.9; eight more bring it to 0.1
    // and the next removes the entity.
    EXPECT_NEAR(draws_of<image_op>(h, "direitos_d")[0].alpha, 0.9, 1e-9);
    h.frames(8);
    EXPECT_EQ(h.count<direitos_d>(), 1);
    h.frame();
    EXPECT_EQ(h.count<direitos_d>(), 0) << "gone in its tenth step";
    EXPECT_EQ(h.count<ar>(), 1) << "and the title is still up";
}

TEST(splash, it_fades_out_and_goes_at_the_111th_draw_writing_the_first_launch_key) {
    game_harness h;
    h.host().record_draws(true);
    show_title(h); // made in the alarm phase, it draws in the first frame already
    int draws = 1;
    // The limit of 200 ends the loop should the splash never go. Alpha holds at 1 through draw 10,
    // is 0.99 at draw 11 and 0 at draw 110; the next frame removes the entity, so the loop ends
    // with draws at 111.
    while (h.count<fundo_mossworks>() == 1 && draws < 200) {
        const auto s = draws_of<image_op>(h, "fundo_mossworks");
        ASSERT_EQ(s.size(), 1u);
        EXPECT_NEAR(s[0].alpha, std::min(1.0, 1.1 - 0.01 * draws), 1e-9) << draws;
        EXPECT_TRUE(h.writes.empty()) << draws;
        h.frame();
        ++draws;
    }
    EXPECT_EQ(draws, 111);
    ASSERT_EQ(h.writes.size(), 1u);
    EXPECT_EQ(h.writes[0].key, "firstloadd");
    EXPECT_EQ(h.writes[0].value, 0);
    EXPECT_EQ(h.g().firstload, 0);
    // The next title of this run has none.
    h.w().restart_screen();
    h.frames(2);
    EXPECT_EQ(h.count<fundo_mossworks>(), 0);
    EXPECT_EQ(h.writes.size(), 1u);
}

TEST(splash, the_start_press_takes_it_with_the_title_and_writes_the_key) {
    game_harness h;
    show_title(h);
    // Far short of the 110 draws of the fade, so the key written here comes from the start press
    // and not from the splash running out.
    h.frames(5);
    start_game(h);
    EXPECT_EQ(h.count<fundo_mossworks>(), 0);
    EXPECT_EQ(h.count<fundoslider>(), 0);
    ASSERT_EQ(h.writes.size(), 1u);
    EXPECT_EQ(h.writes[0].key, "firstloadd");
    EXPECT_EQ(h.writes[0].value, 0);
    EXPECT_EQ(h.g().firstload, 0);
    EXPECT_EQ(h.count<record>(), 1) << "the badge stays for the game";
    EXPECT_EQ(h.count<logo_d>(), 1);
}

} // namespace
} // namespace sky::test
