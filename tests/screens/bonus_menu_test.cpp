// The bonus menu: what each switch turns off, with its flashes and writes;
// the locks and their padlocks; the record reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "modes/relogiotik.hpp"
#include "screens/bonus_button.hpp"
#include "screens/bt05a.hpp"
#include "screens/cadeadodead.hpp"
#include "screens/nooo.hpp"
#include "support/scenario.hpp"

namespace sky::test {
namespace {

using field = double game_state::*;

// Maps a screen position back to its switch number by searching the cell table from index 1. The
// doubles are compared exactly, so a match needs the very coordinates stored in the table. A
// position that fits no cell gives 0, which is no button number, so a misplaced object fails the
// list comparison instead of vanishing from it.
int button_at(double x, double y) {
    for (int n = 1; n <= bonus_buttons; ++n)
        if (bonus_cells[static_cast<std::size_t>(n)].x == x &&
            bonus_cells[static_cast<std::size_t>(n)].y == y)
            return n;
    return 0;
}

// The flashes on screen, as button numbers, in the order they were raised.
std::vector<int> flashes(game_harness& h) {
    std::vector<int> out;
    for (nooo* f : h.w().all<nooo>())
        out.push_back(button_at(f->x, f->y));
    return out;
}

// The tap goes to the coordinates in the cell table, the same ones button_at searches, so moving a
// switch there needs no change in the tests.
void press_button(game_harness& h, int n) {
    const bonus_cell& c = bonus_cells[static_cast<std::size_t>(n)];
    h.tap(c.x, c.y);
}

// Counts the click sound alone; other sounds in the list do not affect the result.
int clicks(const std::vector<std::string>& sounds) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), "bump"));
}

// Every switch unlocked, the splash and the padlocks already seen.
const std::map<std::string, double> unlocked{{"tp", 100}, {"firstloadd", 0}, {"score", 9}};

// Pointers to members let the case tables name switches as data; g.*f then reads or sets the field
// in whichever game is under test.
constexpr field p2 = &game_state::bonusp2, life = &game_state::bonusextralife,
                five = &game_state::bonus5minchallenge, colours = &game_state::bonusccolors,
                trail = &game_state::bonustrajectories, ghost = &game_state::bonusghost,
                shield = &game_state::bonusmagicshield, wide = &game_state::bonuscanomaior,
                twice = &game_state::bonus2xpoints;

// One press and its expected effects. Keep off_after a subset of on_before: the check loop walks
// on_before, so a field listed only in off_after would not have its value checked.
struct exclusion_case {
    const char* what;
    int button;                   // turned on by the press
    std::vector<field> on_before; // besides the pressed one, which is off
    std::vector<field> off_after; // of those, the ones the press turns off
    std::vector<int> flashes;     // on these buttons, in this order
    bool counters_reset;          // win counters to 0 and the three keys written
    int clicks;
    bool ghost_cleared; // the recorded ghost run is gone
};

TEST(bonus_menu, each_switch_turns_off_what_it_cannot_combine_with_in_order) {
    const std::vector<field> all{p2, life, five, colours, trail, ghost, shield, wide, twice};
    // Builds the list of all nine switches except the dropped ones, keeping their order;
    // without({ghost}) leaves eight.
    const auto without = [&](std::initializer_list<field> drop) {
        std::vector<field> out;
        for (field f : all)
            if (std::find(drop.begin(), drop.end(), f) == drop.end()) out.push_back(f);
        return out;
    };
    // The order of flashes is checked, while off_after is only searched. In the ghost case 11, 10,
    // 8, 1, 2, 9 stand for p2, twice, shield, life, five and wide; colours and trail are on
    // beforehand but missing from off_after, so they must stay at 1.
    const std::vector<exclusion_case> cases{
        {"spare life", 1, {p2, ghost}, {p2, ghost}, {11, 7}, true, 1, false},
        {"five minutes", 2, {p2, ghost}, {p2, ghost}, {11, 7}, false, 1, false},
        {"colours", 5, {p2, ghost}, {p2}, {11}, true, 2, false},
        {"ghost",
         7,
         without({ghost}),
         {p2, twice, shield, life, five, wide},
         {11, 10, 8, 1, 2, 9},
         true,
         1,
         true},
        {"shield", 8, {p2, ghost, twice}, {p2, ghost}, {11, 7}, false, 1, false},
        {"wide gaps", 9, {p2, ghost}, {ghost}, {7}, false, 1, false},
        {"double points", 10, {p2, ghost, shield}, {p2, ghost}, {11, 7}, false, 1, false},
        {"two players",
         11,
         without({p2}),
         {colours, twice, ghost, life, shield, five},
         {5, 10, 7, 1, 8, 2},
         false,
         2,
         true},
        {"trajectories exclude nothing", 6, without({trail}), {}, {}, false, 1, false},
    };
    for (const exclusion_case& c : cases) {
        SCOPED_TRACE(c.what);
        game_harness h(1, unlocked);
        show_title(h);
        game_state& g = h.g();
        // The switches are set by hand once the title is up, so the case starts from exactly its
        // own list, whatever the loaded values and the title's own start left behind.
        for (field f : all)
            g.*f = 0;
        for (field f : c.on_before)
            g.*f = 1;
        // Values that differ from what a reset leaves (0 for the counters and the ghost run, 255
        // for cred), so that a field left alone can be told from one that was reset.
        g.player1vitorias = 3;
        g.player2vitorias = 4;
        g.cred = 10;
        g.padrao1tmax = 40;
        g.padrao2recorde = 6;
        // Remembers how long the logs already are. What starting the title wrote or played lies
        // before these marks and is left out of the checks below.
        const std::size_t writes_before = h.writes.size();
        const std::size_t sounds_before = h.sounds.size();
        press_button(h, c.button);

        EXPECT_EQ(g.*bonus_cells[static_cast<std::size_t>(c.button)].field, 1);
        EXPECT_EQ(g.descricao, c.button);
        // Covers both sides of the rule: a switch in off_after must be 0, and one that may be
        // combined with the pressed switch must still be 1.
        for (field f : c.on_before) {
            const bool off =
                std::find(c.off_after.begin(), c.off_after.end(), f) != c.off_after.end();
            EXPECT_EQ(g.*f, off ? 0 : 1);
        }
        EXPECT_EQ(flashes(h), c.flashes);
        EXPECT_EQ(clicks({h.sounds.begin() + static_cast<long>(sounds_before), h.sounds.end()}),
                  c.clicks);
        std::vector<std::string> keys;
        for (std::size_t i = writes_before; i < h.writes.size(); ++i) {
            keys.push_back(h.writes[i].key);
            EXPECT_EQ(h.writes[i].value, 0) << h.writes[i].key;
        }
        // The key order is part of the check. A case without a counter reset must write nothing at
        // all, not merely leave these three keys alone.
        if (c.counters_reset) {
            EXPECT_EQ(keys, (std::vector<std::string>{"ponewinn", "ptwowinn", "bonus2pativv"}));
            EXPECT_EQ(g.player1vitorias, 0);
            EXPECT_EQ(g.player2vitorias, 0);
        } else {
            EXPECT_TRUE(keys.empty());
            EXPECT_EQ(g.player1vitorias, 3);
            EXPECT_EQ(g.player2vitorias, 4);
        }
        // Turning the ghost switch off does not by itself erase the recorded run: the spare life
        // case drops ghost yet keeps 40 and 6. The run goes when ghost is turned on or two-player
        // mode starts.
        EXPECT_EQ(g.padrao1tmax, c.ghost_cleared ? 0 : 40);
        EXPECT_EQ(g.padrao2recorde, c.ghost_cleared ? 0 : 6);
        const bool colours_dropped =
            std::find(c.off_after.begin(), c.off_after.end(), colours) != c.off_after.end();
        if (colours_dropped) {
            EXPECT_EQ(g.cred, 255) << "colours off: back to white";
        }
        const bool five_dropped =
            std::find(c.off_after.begin(), c.off_after.end(), five) != c.off_after.end();
        if (five_dropped) {
            EXPECT_EQ(h.count<relogiotik>(), 0);
        }
    }
}

// All steps share one game, and each starts from the state the previous one left, so their order
// matters. A first press turns a switch on and the next one turns it off.
TEST(bonus_menu, switching_off) {
    game_harness h(1, unlocked);
    show_title(h);
    game_state& g = h.g();

    // The five-minute challenge takes its clock and record with it.
    press_button(h, 2);
    EXPECT_EQ(h.count<relogiotik>(), 1);
    g.recorde5min = 14;
    press_button(h, 2);
    EXPECT_EQ(g.bonus5minchallenge, 0);
    // The record goes back to 1, not 0; 14 was set above so that the change can be seen.
    EXPECT_EQ(g.recorde5min, 1);
    EXPECT_EQ(h.count<relogiotik>(), 0);

    // Leaving two-player mode by its own switch resets and writes the counters.
    g.bonusp2 = 1;
    g.player1vitorias = 2;
    g.pulap2 = 1;
    // Drops the writes of the earlier steps, so that the size of 3 below counts this press alone.
    h.writes.clear();
    press_button(h, 11);
    EXPECT_EQ(g.bonusp2, 0);
    EXPECT_EQ(g.player1vitorias, 0);
    EXPECT_EQ(g.pulap2, 0);
    ASSERT_EQ(h.writes.size(), 3u);
    EXPECT_EQ(h.writes[2].key, "bonus2pativv");
    EXPECT_TRUE(flashes(h).empty());

    // Custom colours off: back to white, the panel closed.
    press_button(h, 5);
    EXPECT_EQ(h.count<bt05a>(), 1);
    g.cgreen = 40;
    press_button(h, 5);
    EXPECT_EQ(g.bonusccolors, 0);
    EXPECT_EQ(g.cgreen, 255);
    EXPECT_EQ(h.count<bt05a>(), 0);

    // Sound: off silently, on with the click even though it was off.
    h.sounds.clear();
    press_button(h, 3);
    EXPECT_EQ(g.soundonoff, 0);
    press_button(h, 3);
    EXPECT_EQ(g.soundonoff, 1);
    EXPECT_EQ(h.sounds, (std::vector<std::string>{"bump"}));

    // Once muted, a switch clicks no more.
    press_button(h, 3);
    h.sounds.clear();
    press_button(h, 6);
    EXPECT_EQ(g.bonustrajectories, 1);
    EXPECT_TRUE(h.sounds.empty());
}

// Draw n has opacity 1 up to the fifth, then 1 - (n - 5) / 10: draw 6 gives 0.9 and draw 15 gives
// 0. Frame index 14 is the 15th draw, where the object must still exist although it is fully
// clear.
TEST(bonus_menu, the_refusal_flash_is_opaque_five_draws_fades_over_ten_and_goes_at_the_16th) {
    game_harness h(1, unlocked);
    show_title(h);
    h.host().record_draws(true);
    h.w().create<nooo>(bonus_cells[4].x, bonus_cells[4].y);
    std::vector<double> opacities;
    for (int f = 0; f < 20; ++f) {
        h.frame();
        for (const auto& d : draws_of<image_op>(h, "nooo"))
            opacities.push_back(d.alpha);
        if (f == 14) {
            EXPECT_EQ(h.count<nooo>(), 1) << "still there after its last, clear draw";
        }
    }
    const std::vector<double> want{1, 1, 1, 1, 1, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1, 0};
    // Twenty frames were run but 15 opacities are expected, so this also proves that nothing is
    // drawn from the 16th on. It must stop the test on a mismatch, because the loop below indexes
    // both lists.
    ASSERT_EQ(opacities.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k)
        EXPECT_NEAR(opacities[k], want[k], 1e-9) << "draw " << k + 1;
    EXPECT_EQ(h.count<nooo>(), 0);
}

TEST(bonus_menu, the_two_player_mode_from_the_file_drops_the_spare_life_and_the_ghost) {
    game_harness h(1, {{"bonus2pativv", 1}});
    // Set before the title appears, because the exclusion under test happens while the title
    // starts, without any press.
    h.g().bonusghost = 1;
    show_title(h);
    EXPECT_EQ(h.g().bonusextralife, 0);
    EXPECT_EQ(h.g().bonusghost, 0);
    EXPECT_TRUE(flashes(h).empty()) << "silently";
}

TEST(bonus_menu, locks_open_at_their_threshold) {
    for (int n = 5; n <= 10; ++n) {
        const bonus_cell& c = bonus_cells[static_cast<std::size_t>(n)];
        // One XP point below the threshold and the threshold itself: together they pin the
        // comparison as "at least", so reaching the exact value opens the lock.
        for (double xp : {c.threshold - 1, c.threshold}) {
            SCOPED_TRACE(std::string(c.name) + " at XP " + std::to_string(xp));
            game_harness h(1, {{"tp", xp}, {"firstloadd", 0}});
            show_title(h);
            h.sounds.clear();
            press_button(h, n);
            const bool open = xp >= c.threshold;
            EXPECT_EQ(h.g().*c.field, open ? 1 : 0);
            EXPECT_EQ(h.g().descricao, n) << "a locked switch still names itself";
            EXPECT_EQ(clicks(h.sounds), open ? 1 : 0);
            h.host().record_draws(true);
            h.frame();
            const auto padlocks = draws_of<image_op>(h, "cadeado");
            // Other locked switches may show padlocks in the same frame, so only those at this
            // cell's position are counted.
            const auto here = std::count_if(padlocks.begin(), padlocks.end(), [&](const auto& d) {
                return d.x == c.x && d.y == c.y;
            });
            EXPECT_EQ(here, open ? 0 : 1);
        }
    }
}

TEST(bonus_menu, passed_padlocks_break_once_per_launch_on_a_first_launch_title) {
    // The file has no firstloadd key, which makes this a first launch. With 50 XP the padlocks of
    // switches 5, 6 and 7 break, and the fourth flag stays at 1 because its lock has not been
    // passed.
    game_harness h(1, {{"tp", 50}});
    show_title(h);
    std::vector<int> broken;
    for (cadeadodead* p : h.w().all<cadeadodead>())
        broken.push_back(button_at(p->x, p->y));
    EXPECT_EQ(broken, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(h.g().cad01 + h.g().cad02 + h.g().cad03, 0);
    EXPECT_EQ(h.g().cad04, 1);
    h.frames(60);
    EXPECT_EQ(h.count<cadeadodead>(), 0) << "faded out within 50 draws";

    // The next title of the run, still a first-launch one, breaks none.
    h.g().firstload = 1;
    h.w().restart_screen();
    h.frames(2);
    EXPECT_EQ(h.count<cadeadodead>(), 0);

    // Not a first launch: the lock flags are spent, nothing is seen.
    game_harness later(1, {{"tp", 50}, {"firstloadd", 0}});
    show_title(later);
    EXPECT_EQ(later.count<cadeadodead>(), 0);
    EXPECT_EQ(later.g().cad03, 0);
}

// Where in the frame's draws a switch's cell shows the flash, and the last
// of the switch's own images (the button, its cover, its padlock); -1: none.
struct cell_draws {
    int flash = -1, last_switch = -1;
};
// Positions in the draw log serve as depth, since a later draw covers an earlier one. It keeps the
// first flash and the last switch image, so flash > last_switch means that even the earliest flash
// lies above every image of the switch.
cell_draws draws_at(game_harness& h, double x, double y) {
    cell_draws out;
    const auto& draws = h.host().log().draws;
    for (std::size_t k = 0; k < draws.size(); ++k) {
        const auto* d = std::get_if<image_op>(&draws[k].op);
        if (!d || d->x != x || d->y != y) continue;
        const std::string_view name = d->sprite->name;
        if (name == "nooo" && out.flash < 0) out.flash = static_cast<int>(k);
        if (name.substr(0, 2) == "bt" || name == "tampa" || name == "cadeado")
            out.last_switch = static_cast<int>(k);
    }
    return out;
}

TEST(bonus_menu, the_record_reset) {
    struct reset_case {
        const char* what;
        double recorde, challenge, lit;
        bool flash, written;
        double lit_after;
        int clicks;
    };
    // With a record of 9, the challenge off and the light out, a press writes score 1, lights the
    // switch and clicks once. If it is already lit, the press only puts it out and the record
    // stays 9.
    const std::vector<reset_case> cases{
        {"record already 1: only the flash", 1, 0, 0, true, false, 0, 0},
        {"five-minute challenge on: flash", 9, 1, 0, true, false, 0, 0},
        {"five-minute challenge on, lit: flash and out", 9, 1, 1, true, false, 0, 1},
        {"resets the record in the file", 9, 0, 0, false, true, 1, 1},
        {"a second press while lit puts it out", 9, 0, 1, false, false, 0, 1},
    };
    for (const reset_case& c : cases) {
        SCOPED_TRACE(c.what);
        // The device record of 30 is there to show that the reset leaves it alone, both in memory
        // and in the store.
        game_harness h(1, {{"score", c.recorde}, {"devicerecordd", 30}, {"tp", 5}});
        show_title(h);
        h.g().bonus5minchallenge = c.challenge;
        h.g().bonusreset = c.lit;
        h.writes.clear();
        h.sounds.clear();
        press_button(h, 4);
        EXPECT_EQ(flashes(h), c.flash ? std::vector<int>{4} : std::vector<int>{});
        EXPECT_EQ(clicks(h.sounds), c.clicks);
        // As the player sees it: in the next frame the flash lies over the
        // switch, drawn after it.
        h.host().record_draws(true);
        h.frame();
        const cell_draws cell = draws_at(h, bonus_cells[4].x, bonus_cells[4].y);
        EXPECT_EQ(cell.flash >= 0, c.flash);
        if (c.flash) {
            EXPECT_GT(cell.flash, cell.last_switch) << "the flash is drawn over the switch";
        }
        h.host().record_draws(false);
        // Read one frame after the press, well inside the 45 frames the light lasts, so a reset
        // still shows 1 here.
        EXPECT_EQ(h.g().bonusreset, c.lit_after);
        if (c.written) {
            ASSERT_EQ(h.writes.size(), 1u) << "no other key is touched";
            EXPECT_EQ(h.writes[0].key, "score");
            EXPECT_EQ(h.writes[0].value, 1);
            EXPECT_EQ(h.g().recorde, 1);
        } else {
            EXPECT_TRUE(h.writes.empty());
            EXPECT_EQ(h.g().recorde, c.recorde);
        }
        EXPECT_EQ(h.g().devicerecord, 30);
        EXPECT_EQ(h.store.get("devicerecordd"), 30);
    }

    // The light goes out by itself 45 frames after the reset.
    game_harness h(1, {{"score", 9}});
    show_title(h);
    press_button(h, 4);
    // Checking after 44 frames and again after one more fixes the length exactly; a light one
    // frame shorter or longer fails.
    h.frames(44);
    EXPECT_EQ(h.g().bonusreset, 1);
    h.frame();
    EXPECT_EQ(h.g().bonusreset, 0);
}

} // namespace
} // namespace sky::test
