// Clearing walls for the return after a hit with a spare life: walls at or
// left of the spinning body burst, and walls on a bomb once the return
// begins. Test bodies stand in for the crash states.
#include <gtest/gtest.h>

#include "course/bcolisao.hpp"
#include "course/cano.hpp"
#include "course/cano2.hpp"
#include "course/cdown.hpp"
#include "course/cup.hpp"
#include "player/bomb.hpp"
#include "player/zupo_bateu.hpp"
#include "player/zupo_sm.hpp"
#include "support/scenario.hpp"

namespace sky::test {
namespace {

class clearing : public ::testing::Test {
  protected:
    void SetUp() override {
        show_title(h);
        start_game(h);
        park_flyer(h);
        h.g().frames = -100000;
        h.g().podemover = 0; // the world stands after a crash
    }
    game_harness h;
};

TEST_F(clearing, walls_at_or_left_of_the_spinning_body_burst) {
    h.w().create<cano>(100, 400);
    h.w().create<cano2>(240, 400);
    const auto right_id = h.w().create<cano>(400, 300).id();
    h.g().vida = 1;
    h.w().create<zupo_bateu>(240, 400);
    h.frame();
    EXPECT_EQ(h.count<cano>(), 1);
    EXPECT_EQ(h.count<cano2>(), 0);
    ASSERT_NE(h.first<cano>(), nullptr);
    EXPECT_EQ(h.first<cano>()->id(), right_id) << "the wall to the right stays";
    EXPECT_EQ(h.count<cup>(), 2);
    EXPECT_EQ(h.count<cdown>(), 2);
    EXPECT_EQ(h.count<bcolisao1>() + h.count<bcolisao2>(), 2) << "only the surviving wall's bodies";
}

TEST_F(clearing, bursting_behind_the_body_waits_for_a_spare_life_and_a_spinning_body) {
    h.w().create<cano>(100, 400);
    h.g().vida = 0;
    h.w().create<zupo_bateu>(240, 400);
    h.frame();
    EXPECT_EQ(h.count<cano>(), 1) << "no spare life held";
    h.g().vida = 1;
    for (zupo_bateu* b : h.w().all<zupo_bateu>())
        h.w().destroy(*b);
    h.frame();
    EXPECT_EQ(h.count<cano>(), 1) << "no spinning body";
}

TEST_F(clearing, walls_on_a_bomb_burst_once_the_return_begins) {
    h.w().create<cano>(300, 400);
    h.w().create<cano2>(420, 400);
    h.w().create<bomb>(300, 400);
    h.w().create<bomb>(420, 400);
    h.frames(3);
    EXPECT_EQ(h.count<cano>() + h.count<cano2>(), 2) << "bombs alone break nothing";
    h.w().create<zupo_sm>(-40, 400);
    h.frame();
    EXPECT_EQ(h.count<cano>() + h.count<cano2>(), 0);
    EXPECT_EQ(h.count<bcolisao1>() + h.count<bcolisao2>(), 0);
}

TEST_F(clearing, a_broken_wall_marks_its_bodies_before_it_goes) {
    cano& w = h.w().create<cano>(100, 400);
    EXPECT_EQ(w.killblocks, 0);
    h.g().vida = 1;
    h.w().create<zupo_bateu>(240, 400);
    // Look before the frame ends: the runtime frees removed entities then.
    h.host().step_frame();
    EXPECT_EQ(w.killblocks, 1);
    EXPECT_FALSE(w.alive());
    h.host().finish_frame();
}

} // namespace
} // namespace sky::test
