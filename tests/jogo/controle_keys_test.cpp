// The play controller's keys.
#include <gtest/gtest.h>

#include "jogo/controle.hpp"
#include "support/scenario.hpp"

namespace sky::test {
namespace {

// The store is seeded with 40 plays so the XP key has something to differ from: after P the field
// reads 1 while the stored key still reads 40.
TEST(controle_keys, z_and_x_request_flaps_and_p_sets_the_xp) {
    game_harness h(1, {{"tp", 40}});
    show_title(h);
    h.key(key::x);
    EXPECT_EQ(h.g().pulap2, 1);
    h.key(key::p);
    EXPECT_EQ(h.g().timesplayed, 1);
    EXPECT_TRUE(h.writes.empty()) << "P changes the XP in memory only";
    EXPECT_DOUBLE_EQ(h.store.get("tp"), 40);
}

TEST(controle_keys, space_restarts_the_whole_game) {
    // Both seeded keys differ from what the test later puts in memory (12 against 50, 1 against
    // 0), so a field that merely kept its value can't pass for one read back from the file.
    game_harness h(1, {{"score", 12}, {"bonus2pativv", 1}});
    show_title(h);
    game_state& g = h.g();
    g.soundonoff = 0;
    g.bonus2xpoints = 1;
    g.bonus5minchallenge = 1;
    g.rframes = -99;
    g.recorde5min = 30;
    g.recorde = 50; // raised in memory only
    g.bonusp2 = 0;
    g.pontos = 7;
    h.key(key::space);
    EXPECT_EQ(g.soundonoff, 1);
    EXPECT_EQ(g.bonus2xpoints, 0);
    EXPECT_EQ(g.bonus5minchallenge, 0);
    EXPECT_EQ(g.rframes, 9000);
    EXPECT_EQ(g.recorde5min, 1);
    EXPECT_EQ(g.recorde, 12) << "start-up reads the record back from the file";
    EXPECT_EQ(g.bonusp2, 1) << "the two-player switch comes back from the file";
    EXPECT_EQ(g.pontos, 0);
    // The restart must leave exactly one controller, not a new one beside the old.
    EXPECT_EQ(h.count<controle>(), 1);
    EXPECT_FALSE(h.w().quitting());
}

// One run of the key: the record in memory, the device record in the file, and whether the first
// is strictly above the second, which is when a second write is due.
struct backspace_case {
    double recorde, devicerecord;
    bool raises;
};

TEST(controle_keys, backspace_writes_the_first_launch_key_then_the_device_record_and_quits) {
    const backspace_case cases[] = {
        {5, 9, false}, // below: only the first-launch key
        {9, 9, false}, // equal is not above
        {12, 9, true},
    };
    for (const auto& c : cases) {
        game_harness h(1, {{"firstloadd", 0}, {"devicerecordd", c.devicerecord}});
        h.g().recorde = c.recorde;
        show_title(h);
        // Drops whatever was written on the way to the title, so that index 0 below is the first
        // write the key itself causes.
        h.writes.clear();
        h.key(key::backspace);
        EXPECT_TRUE(h.w().quitting());
        // This has to stop the test on a mismatch, because the lines below index into the list: 12
        // against 9 needs two entries, 5 or 9 against 9 only one.
        ASSERT_EQ(h.writes.size(), c.raises ? 2u : 1u) << c.recorde;
        EXPECT_EQ(h.writes[0].section, "save1");
        EXPECT_EQ(h.writes[0].key, "firstloadd");
        EXPECT_EQ(h.writes[0].value, 1);
        if (c.raises) {
            EXPECT_EQ(h.writes[1].key, "devicerecordd");
            EXPECT_EQ(h.writes[1].value, c.recorde);
            EXPECT_EQ(h.g().devicerecord, c.recorde);
        } else {
            EXPECT_EQ(h.g().devicerecord, c.devicerecord);
        }
    }
}

} // namespace
} // namespace sky::test
