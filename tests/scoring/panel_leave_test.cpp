// A page hidden with the game-over panel up keeps what quitting would keep,
// and plays on as it was if it comes back: the panel counts on from where it
// stood, and its hold counts the game no second time.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "modes/match_fixture.hpp"
#include "modes/resultadospvp.hpp"
#include "player/zupo.hpp"
#include "player/zupo_morreu.hpp"
#include "scoring/fimdejogo.hpp"
#include "support/scenario.hpp"

namespace sky::test {
namespace {

// Every game-wide number by name, to see that a save left the game as it was.
class numbers final : public field_sink {
  public:
    std::map<std::string, double> values;
    void field(std::string_view name, double value) override { values[std::string(name)] = value; }
    void array(std::string_view, const grow_array&) override {}
};
std::map<std::string, double> numbers_of(game_harness& h) {
    numbers n;
    h.g().fields(n);
    return n.values;
}

// A panel two points into counting a new best of 12 over a record of 10.
void panel_counting(game_harness& h) {
    show_title(h);
    game_state& g = h.g();
    g.recorde = 10;
    g.devicerecord = 11;
    g.timesplayed = 4;
    g.pontos = 12;
    h.w().create<fimdejogo>(240, 400);
    h.frames(7);
}

TEST(panel_leave, saves_what_quitting_saves_and_plays_on_as_it_was) {
    game_harness quitter(1, {{"firstloadd", 0}});
    panel_counting(quitter);
    quitter.w().quit();

    game_harness h(1, {{"firstloadd", 0}});
    panel_counting(h);
    const auto before = numbers_of(h);
    h.w().save_as_quitting();
    EXPECT_EQ(h.store.values, quitter.store.values) << "not what a quit keeps";
    EXPECT_EQ(h.store.get("score"), 12);
    EXPECT_EQ(h.store.get("tp"), 5);
    EXPECT_FALSE(h.w().quitting());
    EXPECT_EQ(numbers_of(h), before) << "the game changed under the player";

    // The panel counts on from its third point, the record following it.
    const double shown = h.g().pontosgameover;
    h.frames(3);
    EXPECT_EQ(h.g().pontosgameover, shown + 1);
    // Left again later, then held once counted: the game is kept once.
    h.w().save_as_quitting();
    ASSERT_TRUE(h.until([&] { return h.g().pontosgameover == 12; }, 60));
    h.press(240, 400);
    ASSERT_TRUE(h.until([&] { return !h.w().exists<fimdejogo>(); }, 5)) << "the hold did nothing";
    h.release();
    EXPECT_EQ(h.store.values, quitter.store.values) << "the hold kept another game";
    EXPECT_EQ(h.g().timesplayed, 5);
}

// Hidden while the body still falls: the game is over all the same, so the
// store keeps what a quit then keeps, and the fall plays on without a panel.
TEST(panel_leave, in_the_death_fall_keeps_the_game_and_makes_no_panel) {
    const auto falling = [](game_harness& h) {
        start_game(h);
        h.frames(2);
        // A crash high in the sky, as into a wall's upper body.
        zupo* z = h.w().first<zupo>();
        ASSERT_NE(z, nullptr);
        z->y = 200;
        h.w().destroy(*z);
        ASSERT_EQ(h.count<zupo_morreu>(), 1u) << "no crash";
        h.g().recorde = 2;
        h.g().pontos = 3;
        h.frames(2);
        ASSERT_FALSE(h.w().exists<fimdejogo>()) << "landed already";
    };
    game_harness quitter(1, {{"firstloadd", 0}, {"tp", 6}});
    falling(quitter);
    quitter.w().quit();

    game_harness h(1, {{"firstloadd", 0}, {"tp", 6}});
    falling(h);
    const auto before = numbers_of(h);
    h.w().save_as_quitting();
    EXPECT_EQ(h.store.values, quitter.store.values) << "not what a quit keeps";
    EXPECT_EQ(h.store.get("tp"), 7);
    EXPECT_EQ(h.store.get("score"), 3);
    EXPECT_EQ(numbers_of(h), before) << "the game changed under the player";
    EXPECT_FALSE(h.w().exists<fimdejogo>()) << "a panel before the landing";

    // The body lands, the panel counts, and its hold keeps the game no second time.
    ASSERT_TRUE(h.until([&] { return h.w().exists<fimdejogo>(); }, 200));
    ASSERT_TRUE(h.until([&] { return h.g().pontosgameover == 3; }, 200));
    h.frames(100);
    h.press(240, 400);
    ASSERT_TRUE(h.until([&] { return !h.w().exists<fimdejogo>(); }, 5)) << "the hold did nothing";
    h.release();
    EXPECT_EQ(h.store.values, quitter.store.values) << "the hold kept another game";
}

TEST_F(match, leaving_in_the_results_first_frame_keeps_the_win_once) {
    begin({{"ponewinn", 1}, {"ptwowinn", 4}});
    start();
    wait_for_floor();
    into_wall(p1);
    ASSERT_TRUE(h.until([&] { return h.w().exists<fimdejogo>(); }, 200));
    ASSERT_TRUE(h.w().exists<resultadospvp>());
    h.w().save_as_quitting(); // before the result's alarm has counted the win
    EXPECT_EQ(h.store.get("ptwowinn"), 5);
    EXPECT_EQ(h.store.get("ponewinn"), 1);
    EXPECT_EQ(h.g().player2vitorias, 4) << "counted before its frame";
    h.frames(1);
    EXPECT_EQ(h.g().player2vitorias, 5) << "the win lost by the save";
    h.w().save_as_quitting();
    h.frames(2);
    EXPECT_EQ(h.g().player2vitorias, 5);
    EXPECT_EQ(h.store.get("ptwowinn"), 5) << "the stored win lost or counted twice";
}

} // namespace
} // namespace sky::test
