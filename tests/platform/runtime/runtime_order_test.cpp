// The frame order is the heart of the game: pin every rule of it.
#include <algorithm>

#include <gtest/gtest.h>

#include "runtime_fixture.hpp"

namespace sky::test {
namespace {

std::vector<std::string>* journal = nullptr; // set by each test, read by the kinds

void note(const entity& e, const std::string& what) {
    journal->push_back(std::to_string(e.id()) + ":" + what);
}

struct probe final : entity {
    static constexpr std::string_view kind_name = "probe";
    static constexpr std::string_view image_name = "block";
    void begin_step(world&) override { note(*this, "begin"); }
    void alarm(world&, int i) override { note(*this, "alarm" + std::to_string(i)); }
    void press_image(world&, double, double) override { note(*this, "press_image"); }
    void press(world&, double, double) override { note(*this, "press"); }
    void held(world&, double, double) override { note(*this, "held"); }
    void key_press(world&, key) override { note(*this, "key"); }
    void key_held(world&, key) override { note(*this, "key_held"); }
    void step(world&) override { note(*this, "step"); }
    void outside(world&) override { note(*this, "outside"); }
    void collide(world&, entity&) override { note(*this, "collide"); }
    void end_step(world&) override { note(*this, "end"); }
    void draw(world&, canvas&) override { note(*this, "draw"); }
};

class order : public ::testing::Test {
  protected:
    void SetUp() override {
        journal = &bw.journal;
        bw.rules.row<probe, probe>();
    }
    void views_on_both() {
        auto& vs = bw.w.views();
        vs.enabled = true;
        vs.views[0].visible = vs.views[1].visible = true;
    }
    bare_world bw;
};

TEST_F(order, phases_run_entity_by_entity_in_creation_order) {
    auto& a = bw.w.create<probe>(100, 100);
    auto& b = bw.w.create<probe>(108, 100); // overlaps a, but not the press at x 100
    a.set_alarm(0, 1);
    b.set_alarm(3, 1);
    auto& in = bw.w.input();
    in.touch[0] = {true, true, false, 0, 0, 100, 100};
    in.key_pressed[0] = in.key_held[0] = true;
    bw.frame();
    const std::string A = std::to_string(a.id()), B = std::to_string(b.id());
    const std::vector<std::string> want = {
        A + ":begin", B + ":begin", A + ":alarm0",   B + ":alarm3",   A + ":press_image",
        A + ":press", A + ":held",  A + ":key",      A + ":key_held", B + ":press",
        B + ":held",  B + ":key",   B + ":key_held", // the press was outside b
        A + ":step",  B + ":step",  A + ":collide",  B + ":collide",  A + ":end",
        B + ":end",   A + ":draw",  B + ":draw"};
    EXPECT_EQ(bw.journal, want);
}

TEST_F(order, leaving_the_play_area_runs_after_the_motion_and_before_collisions) {
    auto& a = bw.w.create<probe>(-4, 400); // box reaches x 1: still inside
    a.hspeed = -2;                         // after this frame's motion it is wholly out
    bw.w.create<probe>(-8, 400);
    bw.frame();
    std::vector<std::string> seen;
    for (const auto& j : bw.journal)
        if (j.ends_with("step") || j.ends_with("outside") || j.ends_with("collide") ||
            j.ends_with(":end"))
            seen.push_back(j.substr(j.find(':') + 1));
    EXPECT_EQ(seen, (std::vector<std::string>{"step", "step", "outside", "outside", "collide",
                                              "collide", "end", "end"}));
    bw.journal.clear();
    bw.frame(); // still out: it fires again
    EXPECT_EQ(std::count(bw.journal.begin(), bw.journal.end(), std::to_string(a.id()) + ":outside"),
              1);
}

TEST_F(order, an_image_box_with_an_edge_exactly_on_the_border_has_left_the_play_area) {
    const struct {
        const char* edge;
        double x, y; // the block's box reaches 5 either side
        bool out;
    } cases[] = {
        {"right edge at x 0", -5, 400, true},   {"right edge at x 0.5", -4.5, 400, false},
        {"left edge at x 480", 485, 400, true}, {"left edge at x 479.5", 484.5, 400, false},
        {"bottom edge at y 0", 240, -5, true},  {"bottom edge at y 0.5", 240, -4.5, false},
        {"top edge at y 800", 240, 805, true},  {"top edge at y 799.5", 240, 804.5, false},
    };
    for (const auto& c : cases) {
        bare_world fresh;
        journal = &fresh.journal;
        const std::string outside =
            std::to_string(fresh.w.create<probe>(c.x, c.y).id()) + ":outside";
        fresh.frame();
        EXPECT_EQ(std::count(fresh.journal.begin(), fresh.journal.end(), outside), c.out ? 1 : 0)
            << c.edge;
    }
}

// What an entity created during each phase takes part in within that frame.
struct spawner final : entity {
    static constexpr std::string_view kind_name = "spawner";
    std::string when;
    std::int64_t child = 0;
    void make(world& w, const std::string& phase) {
        if (phase == when && child == 0) child = w.create<probe>(300, 300).id();
    }
    void begin_step(world& w) override { make(w, "begin"); }
    void press(world& w, double, double) override { make(w, "press"); }
    void step(world& w) override { make(w, "step"); }
    void end_step(world& w) override { make(w, "end"); }
    void draw(world& w, canvas&) override { make(w, "draw"); }
};

TEST_F(order, an_entity_created_during_a_phase_takes_its_turn_in_it_and_every_later_one) {
    const struct {
        const char* phase;
        std::vector<std::string> seen_in_that_frame;
    } cases[] = {
        {"begin", {"begin", "press", "held", "step", "end", "draw"}},
        {"press",
         {"press", "held", "step", "end",
          "draw"}},                        // a second player made by the start tap flaps at once
        {"step", {"step", "end", "draw"}}, // a successor tile scrolls with its predecessor
        {"end", {"end", "draw"}},
        {"draw", {}}, // the draw order is fixed when drawing starts
    };
    for (const auto& c : cases) {
        bare_world fresh;
        journal = &fresh.journal;
        auto& s = fresh.w.create<spawner>(0, 0);
        s.when = c.phase;
        auto& in = fresh.w.input();
        in.touch[0] = {true, true, false, 0, 0, 10, 700};
        fresh.host().step_frame();
        std::vector<std::string> seen;
        for (const auto& j : fresh.journal)
            seen.push_back(j.substr(j.find(':') + 1));
        EXPECT_EQ(seen, c.seen_in_that_frame) << "created during " << c.phase;
        fresh.host().finish_frame();
        fresh.journal.clear();
        fresh.host().step_frame(); // and in the next frame it takes part in everything
        EXPECT_FALSE(fresh.journal.empty()) << c.phase;
        EXPECT_EQ(fresh.journal.front().substr(fresh.journal.front().find(':') + 1), "begin");
    }
}

struct doomed final : entity {
    static constexpr std::string_view kind_name = "doomed";
    static constexpr std::string_view image_name = "block";
    void destroy(world& w) override {
        note(*this, w.exists<doomed>() ? "destroy, exists=1" : "destroy, exists=0");
    }
    void step(world&) override { note(*this, "step"); }
    void draw(world&, canvas&) override { note(*this, "draw"); }
};

struct killer final : entity {
    static constexpr std::string_view kind_name = "killer";
    void begin_step(world& w) override {
        if (auto* d = w.first<doomed>()) {
            w.destroy(*d);
            w.destroy(*d); // a second destroy does nothing
            note(*this, "after destroy");
        }
    }
};

TEST_F(order, destroying_runs_the_removal_at_once_and_the_destroyer_goes_on) {
    const std::string D = std::to_string(bw.w.create<doomed>(50, 50).id());
    bw.w.create<killer>(0, 0);
    bw.frame(); // the removed entity is freed as the frame ends
    ASSERT_EQ(bw.journal.size(), 2u);
    EXPECT_EQ(bw.journal[0], D + ":destroy, exists=0");
    EXPECT_TRUE(bw.journal[1].ends_with("after destroy"));
    EXPECT_FALSE(bw.w.exists<doomed>());
    EXPECT_EQ(bw.w.count<doomed>(), 0);
    EXPECT_EQ(bw.w.first<doomed>(), nullptr);
    EXPECT_EQ(bw.w.everything().size(), 1u);
}

struct alarm_setter final : entity {
    static constexpr std::string_view kind_name = "alarm_setter";
    std::vector<std::int64_t> fired;
    std::string set_in;
    double frames = 2;
    std::int64_t set_on = 0;
    void arm(world& w, const char* phase) {
        if (set_in == phase && w.frame() == set_on) set_alarm(0, frames);
    }
    void create(world& w) override { arm(w, "create"); }
    void begin_step(world& w) override { arm(w, "begin"); }
    void step(world& w) override { arm(w, "step"); }
    void draw(world& w, canvas&) override { arm(w, "draw"); }
    void alarm(world& w, int) override {
        fired.push_back(w.frame());
        if (fired.size() < 3) set_alarm(0, frames); // re-armed from its own alarm
    }
};

TEST_F(order, an_alarm_counts_from_the_next_frame_whatever_the_phase_that_set_it) {
    const struct {
        const char* phase;
        double frames;
        std::vector<std::int64_t> fires;
    } cases[] = {
        {"create", 2, {1, 3, 5}}, // made before frame 0 (at boot): counts from frame 0
        {"begin", 2, {2, 4, 6}},  // set in frame 0 before the alarm phase
        {"step", 2, {2, 4, 6}},   {"draw", 2, {2, 4, 6}},
        {"step", 1, {1, 2, 3}},   {"step", 0, {}}, // below 1: off
    };
    for (const auto& c : cases) {
        bare_world fresh;
        journal = &fresh.journal;
        // Created before the first frame, like the game's own first entities.
        auto& a = fresh.w.create<alarm_setter>(0, 0);
        a.set_in = c.phase;
        a.frames = c.frames;
        if (std::string(c.phase) == "create") a.set_alarm(0, c.frames);
        for (int f = 0; f < 8; ++f)
            fresh.frame();
        EXPECT_EQ(a.fired, c.fires) << c.phase << " " << c.frames;
    }
}

// Kinds that take part in only some phases, made in between ones that take
// part in all: each phase still goes in creation order over whoever is in it.
struct stepper final : entity {
    static constexpr std::string_view kind_name = "stepper";
    std::int64_t doom = 0; // destroys this entity in its step, once
    bool spawn = false;    // makes another stepper in its step, once
    void step(world& w) override {
        note(*this, "step");
        for (entity* e : w.everything())
            if (e->id() == doom) w.destroy(*e);
        doom = 0;
        if (spawn) w.create<stepper>(0, 0);
        spawn = false;
    }
};
struct ender final : entity {
    static constexpr std::string_view kind_name = "ender";
    void end_step(world&) override { note(*this, "end"); }
};

TEST_F(order, kinds_in_only_some_phases_keep_creation_order_across_creation_and_removal) {
    const auto id = [](const entity& e) { return std::to_string(e.id()); };
    auto& p1 = bw.w.create<probe>(100, 100);
    auto& s1 = bw.w.create<stepper>(0, 0);
    auto& p2 = bw.w.create<probe>(200, 100);
    auto& e1 = bw.w.create<ender>(0, 0);
    auto& s2 = bw.w.create<stepper>(0, 0);
    s1.doom = p2.id(); // before p2's turn: it steps, ends and draws no more
    s1.spawn = true;   // the newcomer steps after s2, in the same frame
    const std::string P1 = id(p1), S1 = id(s1), E1 = id(e1), S2 = id(s2);
    const std::string S3 = std::to_string(s2.id() + 1);
    const auto only = [&](std::string_view what) {
        std::vector<std::string> out;
        for (const auto& j : bw.journal)
            if (j.ends_with(what)) out.push_back(j);
        return out;
    };
    bw.frame();
    using list = std::vector<std::string>;
    EXPECT_EQ(only(":step"), (list{P1 + ":step", S1 + ":step", S2 + ":step", S3 + ":step"}));
    EXPECT_EQ(only(":end"), (list{P1 + ":end", E1 + ":end"}));
    EXPECT_EQ(only(":draw"), (list{P1 + ":draw"}));
    bw.journal.clear();
    auto& p3 = bw.w.create<probe>(300, 100); // after the dead were freed
    bw.frame();
    EXPECT_EQ(only(":step"),
              (list{P1 + ":step", S1 + ":step", S2 + ":step", S3 + ":step", id(p3) + ":step"}));
    EXPECT_EQ(only(":end"), (list{P1 + ":end", E1 + ":end", id(p3) + ":end"}));
    EXPECT_EQ(only(":begin"), (list{P1 + ":begin", id(p3) + ":begin"}));
}

// Several alarms due in one frame fire in index order; one that a reaction
// turns off, or sets again, before its turn waits.
struct many_alarms final : entity {
    static constexpr std::string_view kind_name = "many_alarms";
    void alarm(world&, int i) override {
        note(*this, "alarm" + std::to_string(i));
        if (i == 2) {
            set_alarm(7, -1); // due too, but off before its turn
            set_alarm(9, 1);  // due too, but set anew: fires next frame
            set_alarm(1, 1);  // a lower one: fires next frame
        }
    }
};

TEST_F(order, alarms_due_together_fire_in_index_order_and_see_what_earlier_ones_changed) {
    auto& a = bw.w.create<many_alarms>(0, 0);
    for (int i : {9, 7, 4, 2})
        a.set_alarm(i, 1);
    bw.frame();
    const std::string A = std::to_string(a.id());
    EXPECT_EQ(bw.journal, (std::vector<std::string>{A + ":alarm2", A + ":alarm4"}));
    bw.journal.clear();
    bw.frame();
    EXPECT_EQ(bw.journal, (std::vector<std::string>{A + ":alarm1", A + ":alarm9"}));
    bw.journal.clear();
    bw.frame();
    EXPECT_TRUE(bw.journal.empty());
}

struct second_half final : entity {
    static constexpr std::string_view kind_name = "second_half";
    static constexpr std::string_view image_name = "block";
    static constexpr int own_view = 1;
    void draw(world&, canvas& c) override { note(*this, "draw" + std::to_string(c.view_index())); }
};

TEST_F(order, a_kind_with_its_own_view_draws_in_that_view_only) {
    auto& s = bw.w.create<second_half>(0, 0);
    auto& p = bw.w.create<probe>(300, 300);
    bw.frame(); // views off: the single picture is view 0
    views_on_both();
    bw.frame();
    const std::string S = std::to_string(s.id());
    EXPECT_EQ(std::count(bw.journal.begin(), bw.journal.end(), S + ":draw1"), 1);
    EXPECT_EQ(std::count(bw.journal.begin(), bw.journal.end(), S + ":draw0"), 0);
    EXPECT_EQ(std::count(bw.journal.begin(), bw.journal.end(), std::to_string(p.id()) + ":draw"), 3)
        << "a kind without its own view draws in every view";
}

} // namespace
} // namespace sky::test
