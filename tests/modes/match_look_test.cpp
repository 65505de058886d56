// How a match reads on the split screen: each win counter inside a pill of
// its own, and the winner never hidden by the plate of the result text.
#include <gtest/gtest.h>

#include <string>

#include "match_fixture.hpp"
#include "modes/resultadospvp.hpp"
#include "support/drawn_box.hpp"

namespace sky::test {
namespace {

bool holds(const area& outer, const area& inner) {
    return outer.left <= inner.left && outer.right >= inner.right && outer.top <= inner.top &&
           outer.bottom >= inner.bottom;
}

TEST_F(match, each_win_counter_sits_inside_its_own_pill_in_its_view) {
    const struct { double p1, p2; } cases[] = {{3, 12}, {0, 7}, {123, 45}};
    for (const auto& c : cases) {
        SCOPED_TRACE("counters " + std::to_string(int(c.p1)) + " and " + std::to_string(int(c.p2)));
        begin({{"ponewinn", c.p1}, {"ptwowinn", c.p2}});
        start();
        h.host().record_draws(true);
        h.frame();
        for (int view = 0; view < 2; ++view) {
            SCOPED_TRACE("view " + std::to_string(view));
            const std::string prefix = view == 0 ? "P1: " : "P2: ";
            const auto& draws = h.host().log().draws;
            std::size_t text = draws.size();
            for (std::size_t k = 0; k < draws.size(); ++k)
                if (draws[k].view == view && drawn_text(draws[k]).starts_with(prefix)) text = k;
            ASSERT_LT(text, draws.size()) << "no counter drawn";
            const area letters = ink_area(std::get<kept_text>(draws[text].op));
            // A pill drawn before the counter, in the same view, holds its
            // letters; no pill touches them without holding them.
            int holding = 0;
            for (std::size_t k = 0; k < text; ++k) {
                const auto* i = std::get_if<image_op>(&draws[k].op);
                if (!i || draws[k].view != view) continue;
                const area a = image_area(*i);
                if (holds(a, letters) && a.right - a.left < 480)
                    ++holding;
                else if (overlap(a, letters) && a.right - a.left < 480)
                    ADD_FAILURE() << i->sprite->name << " at " << i->x << ", " << i->y
                                  << " lies half under \"" << drawn_text(draws[text]) << "\"";
            }
            EXPECT_EQ(holding, 1) << "\"" << drawn_text(draws[text]) << "\", its letters in x "
                                  << letters.left << ".." << letters.right << ", y " << letters.top
                                  << ".." << letters.bottom;
        }
    }
}

// The frozen winner stays in sight: a plate over it is see-through.
TEST_F(match, the_result_plate_never_hides_the_winner) {
    const struct {
        int loser;
        double winner_y; // where the winner is held when the loser crashes
        bool under_plate;
    } cases[] = {
        {2, 190, true},  // player one under "P1 WIN"
        {1, 170, true},  // player two under "P2 WIN"
        {2, 480, false}, // clear of the plate: it keeps its full look
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("loser " + std::to_string(c.loser) + ", winner at y " +
                     std::to_string(c.winner_y));
        begin();
        start();
        wait_for_floor();
        entity* winner = c.loser == 1 ? static_cast<entity*>(p2) : static_cast<entity*>(p1);
        winner->y = c.winner_y;
        onto_floor(c.loser == 1 ? static_cast<entity*>(p1) : static_cast<entity*>(p2));
        ASSERT_TRUE(h.until([&] { return h.w().exists<resultadospvp>(); }, 200));
        h.frames(2); // player one's frozen body takes over
        h.host().record_draws(true);
        h.frame();
        const int view = c.loser == 1 ? 1 : 0;
        const auto& draws = h.host().log().draws;
        area body{};
        bool seen_body = false;
        for (const auto& d : draws)
            if (const auto* i = std::get_if<image_op>(&d.op);
                i && d.view == view && i->sprite->name == "zupoanim") {
                body = image_area(*i);
                seen_body = true;
            }
        ASSERT_TRUE(seen_body) << "the winner is not drawn";
        const auto plates = draws_of<image_op>(h, "resultadospvp");
        int in_view = 0;
        for (const auto& p : plates) {
            if (p.view != view) continue;
            ++in_view;
            ASSERT_EQ(overlap(image_area(p), body), c.under_plate);
            if (c.under_plate) {
                EXPECT_LE(p.alpha, 0.5) << "the plate over the winner is drawn at " << p.alpha;
            } else {
                EXPECT_EQ(p.alpha, 1);
            }
        }
        EXPECT_EQ(in_view, 1);
    }
}

} // namespace
} // namespace sky::test
