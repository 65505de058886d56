// Controller buttons in the game: outside a match a button is a tap on the
// start button, whichever player it plays for; in a match each player's
// button asks that player's flap as Z and X do, and a held one restarts at
// the panel as a held finger does.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/trace.hpp"
#include "modes/match_fixture.hpp"
#include "modes/resultadospvp.hpp"
#include "scoring/fimdejogo.hpp"
#include "screens/ar.hpp"
#include "screens/btstart.hpp"
#include "support/harness.hpp"

namespace sky::test {
namespace {

// The whole frame as the trace writes it: every entity, field and draw.
std::string frame_line(world& w) {
    std::ostringstream out;
    {
        trace_writer t(out, true);
        t.write_frame(w);
    }
    return out.str();
}

// Downs and ups by frame: a start, flaps, the fall to the floor, a hold kept
// from before the panel comes until it restarts the screen, the next start.
struct touch_event {
    int frame;
    bool down;
};
const std::vector<touch_event> a_game = {
    {20, true},  {22, false}, {40, true},   {41, false}, {52, true},   {55, false}, {64, true},
    {65, false}, {120, true}, {250, false}, {270, true}, {271, false}, {290, true}, {291, false}};
constexpr int a_game_frames = 320;

// Plays `a_game` with `give` making each down and up, tracing every frame.
template <class Give> std::vector<std::string> play(Give give) {
    game_harness h(3, {{"firstloadd", 0}});
    h.host().record_draws(true);
    std::vector<std::string> lines;
    std::size_t next = 0;
    for (int f = 0; f < a_game_frames; ++f) {
        if (next < a_game.size() && a_game[next].frame == f) give(h, a_game[next++].down);
        h.frame();
        lines.push_back(frame_line(h.w()));
    }
    return lines;
}

void expect_same_frames(const std::vector<std::string>& want, const std::vector<std::string>& got) {
    ASSERT_EQ(want.size(), got.size());
    for (std::size_t f = 0; f < want.size(); ++f)
        ASSERT_EQ(want[f], got[f]) << "frame " << f << " differs";
}

TEST(controller_taps, a_button_plays_a_game_as_taps_on_the_start_button_do) {
    const std::vector<std::string> taps = play([](game_harness& h, bool down) {
        if (down)
            h.press(btstart_x, btstart_y);
        else
            h.release();
    });
    // The game must have gone through all it should, or the match proves little.
    const auto has = [&](int f, const char* kind) {
        return taps[static_cast<std::size_t>(f)].find("\"kind\":\"" + std::string(kind) + "\"") !=
               std::string::npos;
    };
    ASSERT_TRUE(has(25, "bg1")) << "no game started";
    int panel = 120;
    while (panel < 250 && !has(panel, "fimdejogo"))
        ++panel;
    ASSERT_LT(panel, 250) << "no panel";
    ASSERT_TRUE(has(200, "ar")) << "the hold did not restart the screen";
    ASSERT_TRUE(has(275, "bg1")) << "no second game";
    for (int player : {0, 1}) {
        SCOPED_TRACE("player " + std::to_string(player) + "'s button");
        expect_same_frames(taps, play([player](game_harness& h, bool down) {
                               pad_press& p = h.w().input().pad[static_cast<std::size_t>(player)];
                               p.pressed = down && !p.held;
                               p.held = down;
                           }));
    }
}

// Player one's and player two's buttons against the keys Z and X, frame by
// frame, from the start of a match to its end.
class controller_match : public match {
  protected:
    std::vector<std::string> fly(bool by_buttons) {
        start();
        h.host().record_draws(true);
        std::vector<std::string> lines;
        for (int f = 0; f < 120; ++f) {
            const bool one = f % 9 == 0, two = f % 11 == 0 || f == 1;
            if (by_buttons) {
                h.w().input().pad[0] = {one, one};
                h.w().input().pad[1] = {two, two};
            } else {
                h.w().input().key_pressed[static_cast<std::size_t>(key::z)] = one;
                h.w().input().key_pressed[static_cast<std::size_t>(key::x)] = two;
            }
            h.frame();
            lines.push_back(frame_line(h.w()));
        }
        return lines;
    }
};

TEST_F(controller_match, each_players_button_flaps_that_player_as_z_and_x_do) {
    const std::vector<std::string> keys = fly(false);
    begin();
    expect_same_frames(keys, fly(true));
}

TEST_F(controller_match, only_the_buttons_player_flaps_in_that_frame) {
    start();
    h.frames(3);
    for (int player : {0, 1}) {
        SCOPED_TRACE("player " + std::to_string(player));
        const double before1 = p1->vspeed, before2 = p2->vspeed;
        h.w().input().pad[static_cast<std::size_t>(player)] = {true, true};
        h.frame();
        h.w().input().pad[static_cast<std::size_t>(player)] = {};
        EXPECT_EQ(p1->vspeed == -11.2, player == 0) << before1;
        EXPECT_EQ(p2->vspeed == -11.2, player == 1) << before2;
        h.frames(2);
    }
}

TEST_F(controller_match, a_held_button_at_the_panel_restarts_the_whole_game) {
    start();
    wait_for_floor();
    onto_floor(p2);
    ASSERT_TRUE(h.until([&] { return h.count<resultadospvp>() == 1; }, 300));
    h.w().input().pad[1] = {true, true};
    ASSERT_TRUE(h.until([&] { return h.count<fimdejogo>() == 0; }, 100))
        << "player two's held button, 90 frames after the panel";
    h.w().input().pad[1] = {};
    h.frame();
    EXPECT_EQ(h.count<ar>(), 1) << "the title is back";
    EXPECT_EQ(h.g().bonusp2, 1) << "in two-player mode, read back from the file";
    EXPECT_EQ(h.g().player1vitorias, 1);
}

} // namespace
} // namespace sky::test
