#pragma once
// The world: every live entity, the frame order, and the services the game
// reaches through it.
//
// One frame (step_frame), phase by phase, each phase over every live entity
// in creation order:
//   1. begin step          2. due alarms (index order)
//   3. input: press on the image, press anywhere (each for every touch point
//      that went down, then for every player whose controller button went
//      down), held (once, while any point or controller button is down or
//      went down this frame, so a tap quicker than a frame holds too), keys
//      pressed, keys held, controller buttons pressed
//   4. step                5. motion: friction, then gravity into the speed,
//                             then the speed into the position
//   6. leaving the play area (right after the motion, before collisions)
//   7. collisions          8. end step
//   9. animation: image_index advances by image_speed and wraps
//  10. draw, once per visible view, by depth (higher first), ties in
//      creation order, skipping kinds whose own view is another one; then
//      the ring bursts above everything
// finish_frame() then removes the destroyed entities, carries out a restart
// or quit asked for during the frame, and commits the frame's record writes
// to the store, all together.
//
// An entity created during a phase comes last in creation order, so it takes
// its turn in the phase that is running, after everyone else, and in every
// later phase of the frame: a tile that places its successor during the step
// sees the successor step (and scroll) in the same frame, and a body made in
// a collision reaction has its own collisions tested in that frame. The draw
// is the exception: its order is fixed when drawing starts, so an entity made
// while drawing first draws in the next frame.
//
// A destroyed entity stays in memory until finish_frame, so references held
// by a running reaction remain valid, but it takes part in nothing: no later
// phase, no collision, no query sees it.
#include <array>
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/canvas.hpp"
#include "platform/runtime/collision_table.hpp"
#include "platform/runtime/entity.hpp"
#include "platform/runtime/frame_log.hpp"
#include "platform/runtime/input.hpp"
#include "platform/runtime/kind_buckets.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/sprite.hpp"
#include "platform/runtime/view.hpp"
#include "platform/services/banner.hpp"
#include "platform/services/sound.hpp"
#include "platform/services/storage.hpp"

namespace sky {

// The game-wide record lives in game code; the runtime only holds it and
// lists its fields for the trace.
class world_state {
  public:
    virtual ~world_state() = default;
    virtual void fields(field_sink& sink) const = 0;
    // A copy to put back with restore(): saving as if quitting, while the
    // game goes on, leaves the game as it was.
    virtual std::unique_ptr<world_state> clone() const = 0;
    // Takes every field of `from`, a clone() of this state.
    virtual void restore(const world_state& from) = 0;
};

// A state that is copied and put back whole: `struct my_state : world_state_of<my_state>`.
template <class S> class world_state_of : public world_state {
  public:
    std::unique_ptr<world_state> clone() const override {
        return std::make_unique<S>(static_cast<const S&>(*this));
    }
    void restore(const world_state& from) override {
        static_cast<S&>(*this) = dynamic_cast<const S&>(from);
    }
};

// What the game does at start-up and on entering its screen. start_up runs
// when the world boots and on every restart of the whole game; enter_screen
// runs right after it and on every restart of the game screen.
class game_hooks {
  public:
    virtual ~game_hooks() = default;
    virtual void start_up(world& w) = 0;
    virtual void enter_screen(world& w) = 0;
};

struct services {
    storage* store = nullptr;
    sound_player* sound = nullptr;
    ad_banner* banner = nullptr;
};

// What reactions see. Booting, running frames, backends and the frame log
// are the host's: world_host.hpp.
class world {
  public:
    // `collisions`, when given, must outlive the world: who collides with
    // whom, read by each entity from its kind's row when it is created.
    world(const sprite_table& sprites, services svc, std::unique_ptr<world_state> state,
          game_hooks* hooks, rng random, const collision_table* collisions = nullptr);
    world(const world&) = delete;
    world& operator=(const world&) = delete;

    // --- Entities ------------------------------------------------------
    template <class T, class... Args> T& create(double x, double y, Args&&... args);
    void destroy(entity& e);

    template <class T> bool exists() const { return live_count(kind_of<T>()) > 0; }
    template <class T> int count() const { return live_count(kind_of<T>()); }
    template <class T> T* first();
    // Every live entity of a kind, in creation order, taken now.
    template <class T> std::vector<T*> all();
    // Every live entity, in creation order.
    std::vector<entity*> everything() const;
    // The same without a list: f(const entity&) for each.
    template <class F> void each_live(F&& f) const {
        for (const auto& e : entities_)
            if (e->alive_) f(static_cast<const entity&>(*e));
    }

    // --- Game state ----------------------------------------------------
    template <class S> S& state() {
        assert(dynamic_cast<S*>(state_.get()) &&
               "world::state<S>() asked for a type this world does not hold: build the world "
               "with a std::unique_ptr<S> (the game's is game_state, reached with gs(w))");
        return static_cast<S&>(*state_);
    }
    const world_state& state_record() const { return *state_; }

    // --- Services ------------------------------------------------------
    rng& random() { return random_; }
    void play_sound(std::string_view name);
    double read_number(std::string_view section, std::string_view key, double fallback);
    void write_number(std::string_view section, std::string_view key, double value,
                      merge_rule rule = merge_rule::replace);
    // A number as stored now, with this copy's own change to it kept (storage::refresh).
    double refresh_number(std::string_view section, std::string_view key, merge_rule rule,
                          double ours);
    void banner_show(int kind, double x, double y);
    void banner_hide(int kind);
    // A small white ring that grows and fades above every entity.
    void ring_burst(double x, double y);
    const sprite_info* find_sprite(std::string_view name) const { return sprites_.find(name); }
    // The colour on screen at a play-area point of the view being drawn.
    // Only from a touch reaction of a kind that says it reads pixels: for
    // any other the last picture may not have been kept.
    rgb pixel(double x, double y) {
        assert(touching_ && touching_->may_read_pixels &&
               "world::pixel() read outside a touch reaction of a kind that may read pixels: "
               "the picture is kept only for those, so it may read black; give the kind "
               "`static constexpr bool may_read_pixels = true;` and read from its press_image(), "
               "press() or held()");
        return canvas_.pixel(x, y);
    }
    const sprite_table& sprites() const { return sprites_; }

    // Where a game controller's button taps, in play-area units; the
    // middle of the play area until the game puts it elsewhere.
    void set_pad_point(double x, double y) { pad_point_ = {x, y}; }
    input_state& input() { return input_; }
    const input_state& input() const { return input_; }
    view_set& views() { return views_; }

    // --- Screens -------------------------------------------------------
    // Each takes effect at the end of the current frame.
    void restart_screen() { pending_ = pending::screen; }
    void restart_game() { pending_ = pending::game; }
    // Runs every live entity's program_end at once (the first time only);
    // the loop stops at the end of the frame, or at once between frames.
    void quit();
    bool quitting() const { return quit_; }
    // Keeps in the store what quitting now would keep, and plays on: runs
    // every live entity's program_end as quit() does, then puts the game
    // state back as it was. For a program that may be ended without a word
    // next (a hidden page may be closed and never run again).
    void save_as_quitting();

    // --- Frames --------------------------------------------------------
    // The number of the frame running now (or last run); -1 before frame 0.
    std::int64_t frame() const { return frame_; }

  private:
    friend class world_host; // the host's calls, below

    void boot();
    void step_frame();
    void finish_frame();
    void finish_entities(); // finish_frame's work before the store's commit
    void set_collisions(const collision_table& table) { collisions_ = &table; }
    void set_canvas_backend(canvas_backend& b) { canvas_.set_backend(b); }
    // A scripted run knows its input ahead: false says no touch point can be
    // down in the next frame, so no pixel can be read in it (pixels are read
    // only by touch reactions) and a headless frame need not be kept.
    void expect_touch_next_frame(bool maybe) { touch_next_frame_ = maybe; }
    canvas& painter() { return canvas_; }
    frame_log& log() { return log_; }
    void record_draws(bool on) {
        record_draws_ = on;
        canvas_.record_into(on ? &log_ : nullptr);
    }
    bool recording_draws() const { return record_draws_; }

    using bucket = kind_bucket;
    enum class pending { none, screen, game };
    // The phases that only some kinds take part in. Each keeps the entities
    // of those kinds in creation order, so a frame visits only them: most
    // kinds have a step and a draw and little else.
    enum phase {
        begin_step_phase,
        input_phase,
        step_phase,
        outside_phase,
        collide_phase,
        end_step_phase,
        phase_count
    };
    using member_list = std::vector<entity*>;

    entity& adopt(std::unique_ptr<entity> e, const kind_info& k, std::string_view image, double x,
                  double y);
    int live_count(const kind_info& k) const;
    bucket& bucket_of(const kind_info& k) { return buckets_.get(&k); }
    void clear_entities();
    // What quitting keeps: every live entity's program_end, then the store's
    // commit unless the frame's end will do it.
    void run_program_end();
    void gather_input();
    void run_input(entity& e);
    // Friction, then gravity into the speed.
    void run_forces(entity& e);
    void run_collisions(entity& e);
    void run_draw();

    const sprite_table& sprites_;
    const collision_table* collisions_ = nullptr;
    services svc_;
    std::unique_ptr<world_state> state_;
    game_hooks* hooks_;
    rng random_;
    std::vector<std::unique_ptr<entity>> entities_;
    kind_buckets buckets_;
    std::array<member_list, phase_count> phases_; // dead ones until finish_frame
    int pixel_readers_ = 0;                       // live entities of kinds that may read pixels
    const kind_info* touching_ = nullptr;         // whose input reaction runs now, if any
    std::vector<entity*> draw_order_;             // live at the last draw, in draw order
    std::int64_t last_drawn_id_ = 0;              // the newest entity already in draw_order_
    struct ring {
        double x, y;
        int age;
    };
    std::vector<ring> rings_;
    input_state input_;
    point pad_point_{240, 400};
    // This frame's touches, keys and controller buttons, gathered once
    // before the input phase.
    struct frame_input {
        std::array<int, touch_points> pressed{};
        int pressed_count = 0;
        int held = -1; // the lowest-numbered point that is down
        std::array<key, key_count> keys_pressed{}, keys_held{};
        int keys_pressed_count = 0, keys_held_count = 0;
        std::array<int, pad_players> pads_pressed{};
        int pads_pressed_count = 0;
        bool pad_held = false;
        bool any = false;
    };
    frame_input frame_input_;
    view_set views_;
    null_backend null_backend_;
    canvas canvas_;
    frame_log log_;
    std::int64_t frame_ = -1;
    std::int64_t next_id_ = 1;
    pending pending_ = pending::none;
    bool quit_ = false;
    bool removed_this_frame_ = false; // finish_frame has dead entities to free
    bool record_draws_ = false;
    bool touch_next_frame_ = true; // unknown: assume one
    bool mid_frame_ = false;       // step_frame ran, finish_frame not yet
};

template <class T, class... Args> T& world::create(double x, double y, Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& e = *owned;
    // A kind shows the image of its own name unless it names another one
    // with `static constexpr std::string_view image_name`.
    std::string_view image = T::kind_name;
    if constexpr (requires { T::image_name; }) {
        image = T::image_name;
        assert(sprites_.find(image) &&
               "a kind's image_name is not in the sprite table, so its entities would have no "
               "image, no mask and no collisions: add a row for it to the table "
               "(assets/sprite_table.cpp) or name an image that is there");
    }
    adopt(std::move(owned), kind_of<T>(), image, x, y);
    e.create(*this);
    return e;
}

template <class T> T* world::first() {
    const bucket* b = buckets_.find(&kind_of<T>());
    if (!b) return nullptr;
    for (entity* e : b->members)
        if (e->alive()) return static_cast<T*>(e);
    return nullptr;
}

template <class T> std::vector<T*> world::all() {
    std::vector<T*> out;
    const bucket* b = buckets_.find(&kind_of<T>());
    if (!b) return out;
    for (entity* e : b->members)
        if (e->alive()) out.push_back(static_cast<T*>(e));
    return out;
}

} // namespace sky
