// How the four crash bodies are drawn: frame, rotation, skin and back layer,
// in the five palettes and the custom colour, only in view 0.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "course/piso.hpp"
#include "player/crash_support.hpp"
#include "scoring/fimdejogo.hpp"

namespace sky::test {
namespace {

// Rebuilds the list of sprite layers a crash body should produce and compares it with the draws
// the harness recorded in the last frame. Each test calls prepare first, which sets the palette
// and turns recording on, then creates a body and plays frames. Position, spin and counters are
// read from the live body after the frame, so both lists describe the same moment. They must match
// in order too: body, skin, back, eye. This table and backs share one index, the palette number 0
// to 4.
const char* const skins[] = {"zupoanim_pele", "zupoanim_pelered", "zupoanim_pelegreen",
                             "zupoanim_peleyellow", "zupoanim_peleblue"};
const char* const backs[] = {"tb", "tb_red", "tb_green", "tb_yellow", "tb_blue"};

struct layer {
    std::string name;
    double frame, angle;
    rgb colour;
    double alpha;
    // Equality is exact on every member, doubles too, so an expected angle or alpha has to be the
    // very value the body drew with.
    friend bool operator==(const layer&, const layer&) = default;
};

std::ostream& operator<<(std::ostream& o, const layer& l) {
    return o << l.name << "@" << l.frame << " a" << l.angle << " rgb(" << int(l.colour.r) << ","
             << int(l.colour.g) << "," << int(l.colour.b) << ") " << l.alpha;
}

// The body layers drawn at (bx, by) in view 0 in the last frame.
std::vector<layer> layers_at(game_harness& h, double bx, double by, int view = 0) {
    std::vector<layer> out;
    for (const auto& d : draws_of<image_op>(h)) {
        // Exact comparison works because callers pass the place the body holds after the frame,
        // which is where it was just drawn.
        if (d.view != view || d.x != bx || d.y != by) continue;
        const std::string_view name = d.sprite->name;
        // rfind with position 0 is a starts-with test: zupoanim also lets the skins through and tb
        // the coloured backs, while other sprites at that spot are ignored.
        if (name.rfind("zupoanim", 0) != 0 && name.rfind("tb", 0) != 0 && name != "olhinho")
            continue;
        out.push_back(
            {std::string(name), static_cast<double>(d.frame), d.angle, d.colour, d.alpha});
    }
    return out;
}

// What a body should show: palette `cor` 0..4, or -1 for the custom colour.
std::vector<layer> expected(double cor, double frame, double angle, bool skin, bool back,
                            double cont, double eye, rgb custom = white, double alphapele = 0.5) {
    const double a = angle;
    cont = std::fmod(cont, 4); // the back images have 4 frames; the draw wraps the index
    std::vector<layer> out{{"zupoanim", frame, a, white, 1}};
    // The custom colour reuses palette 0's skin and back images, tinted. The skin flag plays no
    // part here, so callers passing false still expect a skin, at alphapele; the back is opaque.
    if (cor < 0) {
        out.push_back({"zupoanim_pele", frame, a, custom, alphapele});
        if (back) out.push_back({"tb", cont, a, custom, 1});
    } else {
        const auto p = static_cast<std::size_t>(cor);
        // Palettes 1 to 4 carry a skin in every state; the flag decides for palette 0 alone. With
        // cor 2 and skin false, zupoanim_pelegreen is still expected.
        if (p != 0 || skin) out.push_back({skins[p], frame, a, white, 1});
        if (back) out.push_back({backs[p], cont, a, white, 1});
    }
    out.push_back({"olhinho", eye, a, white, 1});
    return out;
}

// Has to stay equal to the cred, cgreen and cblue that prepare sets.
const rgb custom = make_rgb(200, 40, 90);

// On the title, where the waiting flyer draws nothing of itself. `cor` -1
// turns on the custom colour.
void prepare(game_harness& h, double cor) {
    show_title(h);
    game_state& g = h.g();
    if (cor < 0) {
        g.bonusccolors = 1;
        g.cred = 200;
        g.cgreen = 40;
        g.cblue = 90;
    } else {
        g.cor = cor;
    }
    h.host().record_draws(true);
}

const double palettes[] = {0, 1, 2, 3, 4, -1};

TEST(crash_look, the_spinning_body_shows_wing_1_at_its_spin_with_skin_and_back) {
    for (const double cor : palettes) {
        game_harness h;
        prepare(h, cor);
        h.g().eixo = -130; // the tilt at the crash does not turn it
        zupo_bateu& b = h.w().create<zupo_bateu>(240, 400);
        for (int f = 0; f < 5; ++f) {
            h.frame();
            EXPECT_EQ(layers_at(h, b.x, b.y),
                      expected(cor, 1, b.i, true, true, b.cont, h.g().iolhinho, custom))
                << "palette " << cor << " frame " << f;
        }
        EXPECT_EQ(b.i, 100);
        EXPECT_EQ(b.cont, 2) << "the back layer counts every second frame";
    }
}

TEST(crash_look, the_returning_body_shows_wing_2_at_270_without_palette_0_skin) {
    for (const double cor : palettes) {
        game_harness h;
        prepare(h, cor);
        h.g().eixo = -40;
        zupo_sm& s = h.w().create<zupo_sm>(-20, 400);
        for (int f = 0; f < 5; ++f) {
            h.frame();
            EXPECT_EQ(layers_at(h, s.x, s.y),
                      expected(cor, 2, 270, false, true, s.cont, h.g().iolhinho, custom))
                << "palette " << cor << " frame " << f;
        }
    }
}

TEST(crash_look, the_frozen_body_keeps_the_tilt_it_was_made_with) {
    for (const double cor : palettes) {
        game_harness h;
        prepare(h, cor);
        h.g().eixo = -70;
        zupo_neutro& n = h.w().create<zupo_neutro>(200, 300);
        EXPECT_EQ(n.iii, -70);
        // Moving the live tilt after creation tells the stored iii apart from eixo: the draw must
        // stay at -70.
        h.g().eixo = 15;
        for (int f = 0; f < 4; ++f) {
            h.frame();
            EXPECT_EQ(layers_at(h, 200, 300),
                      expected(cor, 0, -70, false, true, n.cont, h.g().iolhinho, custom))
                << "palette " << cor;
        }
        EXPECT_EQ(n.x, 200);
        EXPECT_EQ(n.y, 300) << "it never moves";
    }
}

TEST(crash_look, the_dead_body_flies_with_wing_2_and_rests_with_wing_1_and_no_back) {
    for (const double cor : palettes) {
        game_harness h;
        prepare(h, cor);
        h.g().eixo = -100;
        // The title has no floor tile of its own, so one is laid for the body to land on.
        h.w().create<piso>(0, 690);
        zupo_morreu& m = h.w().create<zupo_morreu>(240, 640);
        int moving_frames = 0;
        while (h.count<fimdejogo>() == 0 && moving_frames < 60) {
            h.frame();
            ++moving_frames;
            // The landing frame already shows the resting look, so the flying comparison must be
            // skipped for it.
            if (h.count<fimdejogo>() == 1) break;
            EXPECT_EQ(layers_at(h, m.x, m.y),
                      expected(cor, 2, h.g().eixo, false, true, m.cont, h.g().iolhinho, custom))
                << "palette " << cor;
        }
        ASSERT_EQ(h.count<fimdejogo>(), 1);
        // The landing frame: at rest, and the panel hides the back layer from then on.
        for (int f = 0; f < 3; ++f) {
            EXPECT_EQ(layers_at(h, m.x, m.y),
                      expected(cor, 1, 180, false, false, m.cont, h.g().iolhinho, custom))
                << "palette " << cor;
            // Stepping after the check lets the first pass inspect the landing frame itself.
            h.frame();
        }
    }
}

TEST(crash_look, custom_white_keeps_the_half_see_through_skin_and_the_alphapele_counts) {
    game_harness h;
    prepare(h, -1);
    // White is also the colour of an untinted draw, so this shows the skin does not turn opaque
    // with it; 0.3 differs from the default 0.5 to prove the value is read.
    h.g().cred = h.g().cgreen = h.g().cblue = 255;
    h.g().alphapele = 0.3;
    zupo_bateu& b = h.w().create<zupo_bateu>(240, 400);
    h.frame();
    EXPECT_EQ(layers_at(h, b.x, b.y),
              expected(-1, 1, b.i, true, true, b.cont, h.g().iolhinho, white, 0.3));
}

TEST(crash_look, no_crash_body_draws_in_view_1) {
    game_harness h;
    prepare(h, 2);
    h.w().views().enabled = true;
    h.w().views().views[0].visible = true;
    h.w().views().views[1].visible = true;
    // Four separate places, since layers_at tells bodies apart by position alone.
    zupo_bateu& b = h.w().create<zupo_bateu>(100, 300);
    zupo_sm& s = h.w().create<zupo_sm>(-20, 500);
    zupo_neutro& n = h.w().create<zupo_neutro>(300, 200);
    zupo_morreu& m = h.w().create<zupo_morreu>(400, 100);
    h.frame();
    for (const entity* e : std::vector<const entity*>{&b, &s, &n, &m}) {
        // Guards the next check: an empty view 1 means something only if the same position has
        // layers in view 0.
        EXPECT_FALSE(layers_at(h, e->x, e->y, 0).empty()) << e->kind().name;
        EXPECT_TRUE(layers_at(h, e->x, e->y, 1).empty()) << e->kind().name;
    }
}

} // namespace
} // namespace sky::test
