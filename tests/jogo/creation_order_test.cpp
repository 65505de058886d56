// Entering the game screen: what the play controller creates, where, and in
// which order (later entities take their turn after earlier ones).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.hpp"

namespace sky::test {
namespace {

struct placed {
    std::string kind;
    double x, y;
    friend bool operator==(const placed&, const placed&) = default;
};

std::vector<placed> live_entities(game_harness& h) {
    std::vector<placed> out;
    for (const entity* e : h.w().everything())
        out.push_back({std::string(e->kind().name), e->x, e->y});
    return out;
}

TEST(creation_order, the_controller_builds_the_first_entities_in_order) {
    game_harness h;
    std::vector<placed> seen = live_entities(h);
    // The flyer's anchor comes with the followers; it does not concern the order here.
    std::erase_if(seen, [](const placed& p) { return p.kind == "dummyp1"; });
    const std::vector<placed> expected{
        {"controle", 0, 0},  {"ctrl_olhinho", 0, 0}, {"zupo", 240, 400},   {"bg0", 0, 0},
        {"logo", 240, 70},   {"direitos", 240, 730}, {"glow", -999, -999}, {"glowp2", -999, -999},
        {"cheat1", 460, 20}, // the hidden XP spot, placed with the screen
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].kind, expected[i].kind) << "position " << i;
        EXPECT_EQ(seen[i].x, expected[i].x) << expected[i].kind;
        EXPECT_EQ(seen[i].y, expected[i].y) << expected[i].kind;
    }
}

TEST(creation_order, the_flyer_hangs_still_on_the_title) {
    game_harness h;
    h.frames(120);
    const entity* z = h.w().everything()[2];
    ASSERT_EQ(z->kind().name, "zupo");
    EXPECT_EQ(z->x, 240);
    EXPECT_EQ(z->y, 400);
    EXPECT_EQ(h.g().podemover, 0);
    EXPECT_EQ(h.g().eixo, 0) << "the tilt does not drop while the world stands";
}

} // namespace
} // namespace sky::test
