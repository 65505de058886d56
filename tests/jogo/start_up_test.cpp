// Start-up: the start-up values, the record file's seven keys with their
// defaults, and the per-game values the play controller sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "jogo/controle.hpp"
#include "jogo/game.hpp"
#include "platform/services/ini_file.hpp"
#include "platform/services/sound.hpp"
#include "support/harness.hpp"

namespace sky::test {
namespace {

// Pairs a field's printable name with a member pointer, so one loop can read any numeric field of
// the state and a failure still says which one it was.
struct field_case {
    const char* name;
    double game_state::*field;
    double expected;
};

// The values start-up must leave when the file gives nothing.
const field_case start_up_defaults[] = {
    {"recorde", &game_state::recorde, 1},
    {"timesplayed", &game_state::timesplayed, 0},
    {"player1vitorias", &game_state::player1vitorias, 0},
    {"player2vitorias", &game_state::player2vitorias, 0},
    {"bonusp2", &game_state::bonusp2, 0},
    {"firstload", &game_state::firstload, 1},
    {"devicerecord", &game_state::devicerecord, 1},
    {"descricao", &game_state::descricao, 0},
    {"rframes", &game_state::rframes, 9000},
    {"bonusextralife", &game_state::bonusextralife, 1},
    {"bonus5minchallenge", &game_state::bonus5minchallenge, 0},
    {"soundonoff", &game_state::soundonoff, 1},
    {"recorde5min", &game_state::recorde5min, 1},
    {"bonusccolors", &game_state::bonusccolors, 0},
    {"bonustrajectories", &game_state::bonustrajectories, 0},
    {"bonusghost", &game_state::bonusghost, 0},
    {"bonuscanomaior", &game_state::bonuscanomaior, 0},
    {"bonus2xpoints", &game_state::bonus2xpoints, 0},
    {"bonusmagicshield", &game_state::bonusmagicshield, 0},
    {"cred", &game_state::cred, 255},
    {"cgreen", &game_state::cgreen, 255},
    {"cblue", &game_state::cblue, 255},
    {"cad01", &game_state::cad01, 1},
    {"cad06", &game_state::cad06, 1},
    {"pulap1", &game_state::pulap1, 0},
    {"pulap2", &game_state::pulap2, 0},
};

// No keys are seeded here, so each value comes from start-up itself. The defaults must also stay
// in memory: filling in a missing key does not write it back.
TEST(start_up, a_missing_record_file_gives_every_default) {
    game_harness h;
    for (const auto& c : start_up_defaults)
        EXPECT_EQ(h.g().*c.field, c.expected) << c.name;
    EXPECT_TRUE(h.writes.empty()) << "start-up only reads the record file";
}

// All seven values differ from one another, so a key loaded into the wrong field shows. Each also
// differs from its default; the two switches are simply flipped, firstloadd to 0 and bonus2pativv
// to 1.
TEST(start_up, the_seven_keys_load_into_their_fields) {
    game_harness h(1, {{"score", 17},
                       {"tp", 33},
                       {"ponewinn", 4},
                       {"ptwowinn", 6},
                       {"bonus2pativv", 1},
                       {"firstloadd", 0},
                       {"devicerecordd", 40}});
    EXPECT_EQ(h.g().recorde, 17);
    EXPECT_EQ(h.g().timesplayed, 33);
    EXPECT_EQ(h.g().player1vitorias, 4);
    EXPECT_EQ(h.g().player2vitorias, 6);
    EXPECT_EQ(h.g().bonusp2, 1);
    EXPECT_EQ(h.g().firstload, 0);
    EXPECT_EQ(h.g().devicerecord, 40);
}

// A record file on disk that is partly garbage: what can be read is read,
// the rest takes its default, and the game runs on.
class damaged_file : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so two tests of this fixture don't share a
        // directory.
        dir = std::filesystem::temp_directory_path() /
              ("skyzupo_start_up_" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    // Runs even after a fatal assertion, and takes the record file away together with its
    // directory.
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write_file(const std::string& text) {
        // Binary mode puts the bytes on disk exactly as given, line ends included. The stream is a
        // temporary, so the file is flushed and closed when this statement ends, before a reader
        // opens it.
        std::ofstream(dir / "recordes.ini", std::ios::binary) << text;
    }
    std::filesystem::path dir;
};

TEST_F(damaged_file, unreadable_keys_take_their_defaults) {
    // The score of 99 sits under a header that never closes, so it must not count; the one in the
    // proper section is a word. Hence the record is expected to be 1, not 99. The 21 and the 8
    // stand on either side of the garbage line, and the 8 ends the file without a line end, yet
    // both must load.
    write_file("\xEF\xBB\xBF[save1\nscore=99\n[save1]\nscore=twelve\ntp=21\n\x01\x02garbage line\n"
               "firstloadd=\ndevicerecordd=8");
    ini_file file(dir / "recordes.ini");
    silent_sound sound;
    local_banner banner;
    // The game is handed pointers to the three services, so they are declared first and, being
    // destroyed in reverse order, outlive it.
    game_world game(services{&file, &sound, &banner}, rng(3));
    world_host(game.get()).boot();
    const game_state& g = gs(game.get());
    EXPECT_EQ(g.recorde, 1) << "a score that is no number reads as missing";
    EXPECT_EQ(g.timesplayed, 21);
    EXPECT_EQ(g.firstload, 1);
    EXPECT_EQ(g.devicerecord, 8);
    EXPECT_EQ(g.bonusp2, 0);
    world_host(game.get()).advance(); // and the game runs on
    EXPECT_TRUE(game.get().exists<controle>());
}

// The fields set here get values unlike those a new game starts with, so one that the restart
// fails to set shows up in the checks.
TEST(start_up, each_game_starts_from_the_per_game_values) {
    game_harness h;
    // Leave a played-looking state behind, then restart the game screen.
    h.g().pontos = 9;
    h.g().vida = 1;
    h.g().podemover = 1;
    h.g().umavidaporjogo = 0;
    h.g().umescudoporpartida = 0;
    h.g().frames = 31;
    h.g().gravidade = 3;
    h.g().impulso = 3;
    h.g().alphapele = 1;
    h.g().pontosgameover = 9;
    // Start-up would put this switch back to 0. Finding it still 1 afterwards tells a screen
    // restart apart from a restart of the whole game.
    h.g().bonus2xpoints = 1;
    h.w().restart_screen();
    // The checks wait until a frame has run after the restart request.
    h.frame();
    const game_state& g = h.g();
    EXPECT_EQ(g.pontos, 0);
    EXPECT_EQ(g.vida, 0);
    EXPECT_EQ(g.podemover, 0);
    EXPECT_EQ(g.inicio, 1);
    EXPECT_EQ(g.umavidaporjogo, 1);
    EXPECT_EQ(g.umescudoporpartida, 1);
    EXPECT_EQ(g.frames, 0);
    EXPECT_EQ(g.pontosgameover, 0);
    EXPECT_DOUBLE_EQ(g.gravidade, 0.8);
    EXPECT_EQ(g.impulso, -12);
    EXPECT_DOUBLE_EQ(g.alphapele, 0.5);
    EXPECT_EQ(g.bonus2xpoints, 1) << "a restart of the screen keeps the switches";
    const controle* c = h.first<controle>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->varposparede, 0);
    EXPECT_EQ(c->auxbonus9, 0);
}

// The first palette is drawn from 0 to 4, and the second leaves 0 only when the first is 0. A
// first of 3 therefore goes with a second of 0, and a first of 0 with a second of 1 to 4, so the
// two can't meet.
TEST(start_up, the_second_palette_never_equals_the_first) {
    // Record that both branches below were reached; without them the test could pass having
    // checked only one of the two rules.
    bool saw_zero = false, saw_other = false;
    // The seeds are fixed, so each run of the test draws the same sixty pairs, and a failure can
    // be repeated from the seed it prints.
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        game_harness h(seed);
        const double cor = h.g().cor, corp2 = h.g().corp2;
        ASSERT_NE(cor, corp2) << "seed " << seed;
        ASSERT_GE(cor, 0);
        ASSERT_LE(cor, 4);
        if (cor == 0) {
            saw_zero = true;
            EXPECT_GE(corp2, 1);
            EXPECT_LE(corp2, 4);
        } else {
            saw_other = true;
            EXPECT_EQ(corp2, 0) << "the second palette stays 0 unless the first is 0";
        }
    }
    EXPECT_TRUE(saw_zero && saw_other) << "sixty seeds should draw both kinds of palette";
}

} // namespace
} // namespace sky::test
